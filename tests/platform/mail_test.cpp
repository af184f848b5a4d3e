// Mail through the system opener: the address it is handed, byte for byte, and the result message
// that follows a frame later.
#include "device/mailto.h"

#include "device/engine_messages.h"
#include "device/platform_utils.h"
#include "foundation/core/event_manager.h"
#include "platform/opener_stand_in.h"
#include "platform/sdk_manager.h"
#include "platform/sdk_manager_events.h"
#include "support/engine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Checks the mail address twice: as the plain result of the URL builder, and as the argument that
// reaches an opener when the platform utilities send a mail. The fixture listens for the result
// event and collects its codes, 1 when the opener started and 3 when it could not. The code is not
// there when the send call returns; a frame has to run first.
TEST(Mailto, SubjectAndBodyAreEncodedByteByByteAndBadAddressesLeaveNoRecipient) {
  const struct {
    const char* address;
    const char* subject;
    const char* body;
    const char* url;
  } cases[] = {
      {"help@example.org", "Hi", "a b", "mailto:help@example.org?subject=Hi&body=a%20b"},
      {"help@example.org", "x&cc=evil@example.org", "?#%", "mailto:help@example.org?subject=x%26cc%3Devil%40example.org"
                                                           "&body=%3F%23%25"},
      {"help@example.org", "", "one\ntwo\r\nthree\rfour", "mailto:help@example.org?subject=&body=one%0D%0Atwo%0D%0Athree"
                                                          "%0D%0Afour"},
      {"help@example.org", "Grüße 词", "", "mailto:help@example.org?subject=Gr%C3%BC%C3%9Fe%20%E8%AF%8D&body="},
      {"a@b.org?cc=c@d.org", "s", "b", "mailto:?subject=s&body=b"},
      {"a@b.org&x", "s", "b", "mailto:?subject=s&body=b"},
      {"a@b.org\n", "s", "b", "mailto:?subject=s&body=b"},
      {"a b@c.org", "s", "b", "mailto:?subject=s&body=b"},
      {"no-at-sign", "s", "b", "mailto:?subject=s&body=b"},
      {"", "s", "b", "mailto:?subject=s&body=b"},
  };
  // Encoding works on UTF-8 bytes, so "ü" becomes %C3%BC, and a lone \n, a lone \r and a \r\n each
  // become one %0D%0A. A rejected address empties only the recipient; subject and body stay.
  for (const auto& c : cases) EXPECT_EQ(device::MailtoUrl(c.address, c.subject, c.body), c.url) << c.address;
}

class MailTest : public testing_support::EngineTest {
 protected:
  MailTest() {
    // Called for its effect: the SDK manager has to exist before a mail result can come through.
    VSDKManager::Instance();
    listener_ = VEventManager::Instance()->Listen<SDKManagerEvents::MailSendResult>(
        [this](SDKManagerEvents::MailSendResult& e) { results_.push_back(e.result); });
  }
  std::vector<int> results_;
  std::shared_ptr<VEventListener> listener_;
};

TEST_F(MailTest, TheOpenerGetsOneArgumentAndTheGameHearsOneAFrameLater) {
  platform_test::OpenerStandIn opener;
  VPlatformUtils::Instance().SendEmail("Feedback #3", "50% & more?\nYes", "help@example.org");
  EXPECT_TRUE(results_.empty());
  Frames(1);
  EXPECT_EQ(results_, std::vector<int>{1});
  EXPECT_EQ(opener.WaitForCalls(1),
            Lines{"mailto:help@example.org?subject=Feedback%20%233&body=50%25%20%26%20more%3F%0D%0AYes"});
}

TEST_F(MailTest, AnOpenerThatCannotStartAnswersThree) {
  testing_support::TempDir empty;
  // The value is copied into a string because setenv may invalidate the pointer that getenv
  // returned.
  const std::string previous = std::getenv("PATH") ? std::getenv("PATH") : "";
  // With an empty directory as the whole search path, no opener can be found.
  setenv("PATH", empty.Path().c_str(), 1);
  VPlatformUtils::Instance().SendEmail("s", "b", "help@example.org");
  // The path is back before the frame runs, and the result is still 3: the failed start happened
  // inside SendEmail and only its report waits.
  setenv("PATH", previous.c_str(), 1);
  Frames(1);
  EXPECT_EQ(results_, std::vector<int>{3});
}

}  // namespace
