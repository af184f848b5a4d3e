// Pictures by language. VLocalizationImage shows "<dir>/<language in lower case>/<file>" for its base
// path; VLocalizationImageRoot shows, of its children, those whose name starts with the language's
// two letters ("EN...", "CH..."), when any does; VLanguageBtn marks the picker button of the current
// language ("OnCHS" stands for "CHS").
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "foundation/core/component_base.h"

class VLocalizationManager;
class VEventListener;

class VLocalizationImage : public VComponentBase {
 public:
  static VLocalizationImage* GetOrCreate(engine::Component& component, const std::string& path);
  static VLocalizationImage* SetPath(engine::Component& component, const std::string& path) {
    return GetOrCreate(component, path);
  }
  void SetImagePath(const std::string& path);
  void Apply(const std::string& lang);
  void VisitFields(engine::Fields& fields) override;

  std::string orgImagePath;

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  engine::Ref<VLocalizationManager> manager_;
  int token_ = 0;
};

class VLocalizationImageRoot : public VComponentBase {
 public:
  void Apply(const std::string& lang);

 protected:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  engine::Ref<VLocalizationManager> manager_;
  int token_ = 0;
};

class VLanguageBtn : public VComponentBase {
 protected:
  void OnStart() override;
};

// The scene-file names of the components above and of VLocalizeLabel.
void RegisterLocalizationComponents();
