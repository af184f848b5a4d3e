#include "ui/common/update_prompts.h"

#include "ui/common/message_dialog.h"
#include "ui/stack/ui_manager.h"
#include "ui/stack/ui_seams.h"

namespace UpdatePrompts {
namespace {

void TrackPop(const char* type) { UiSeams::Track({.name = "update_pop", .parameters = {{"type", std::string(type)}}}); }

void TrackResult(const char* type, const char* result) {
  UiSeams::Track({.name = "update_result", .parameters = {{"type", std::string(type)}, {"result", std::string(result)}}});
}

}  // namespace

VCommonMessageDialog* ShowRecommendUpdate(const std::string& storeUrl) {
  auto answer = [storeUrl](VCommonMessageDialog::ButtonName button, VCommonMessageDialog* d) {
    bool update = button == VCommonMessageDialog::ButtonName::BTN1;
    if (update) UiSeams::OpenUrl(storeUrl);
    TrackResult("recommend", update ? "update" : "no");
    VUIManager::Instance()->PopDialog(d);
  };
  VCommonMessageDialog* d = VCommonMessageDialog::CreateWithTwoBtn(false, answer, true);
  if (!d) return nullptr;
  d->SetContent("TID_UI_UPDATE NOW", "TID_UI_RECOMMEND_UPDATE_DESC", {}, "TID_UI_UPDATE", "TID_UI_NEXT_TIME");
  TrackPop("recommend");
  return d;
}

VCommonMessageDialog* ShowForceUpdate(const std::string& storeUrl) {
  auto answer = [storeUrl](VCommonMessageDialog::ButtonName, VCommonMessageDialog*) {
    UiSeams::OpenUrl(storeUrl);
    TrackResult("compel", "update");
  };
  VCommonMessageDialog* d = VCommonMessageDialog::CreateWithOneBtn(false, answer, true);
  if (!d) return nullptr;
  d->SetContent("TID_UI_UPDATE NOW", "TID_UI_COMPEL_UPDATE_DESC", "TID_UI_UPDATE");
  TrackPop("compel");
  return d;
}

}  // namespace UpdatePrompts
