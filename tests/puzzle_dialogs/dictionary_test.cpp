// The online dictionary against a loopback server with canned replies: numbered lines from one source,
// markup and escaped quotes, another form of the word, failures cached until the next level start, the
// address (a-z words only, the key kept out of the log), and the dialog's pages, tabs, dots and states.
#include <mutex>

#include <httplib.h>

#include "engine/core/time.h"
#include "engine/io/settings.h"
#include "puzzle_dialogs/dictionary_dialog.h"
#include "puzzle_dialogs/dictionary_logic.h"
#include "round_fixture.h"
#include "support/loopback.h"

namespace {

using testing_support::PumpUntil;

// The same text is stored as the setting, expected back as the api_key parameter and searched for
// in each captured log line, so a leaked key would be found word for word.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef0";

// The arguments are pasted between JSON quotes as they are, so a caller has to pass text already
// escaped for JSON. That is why the quotes and line breaks in the replies carry extra backslashes.
std::string Entry(const std::string& word, const std::string& part, const std::string& text, const std::string& source) {
  return R"({"word":")" + word + R"(","partOfSpeech":")" + part + R"(","text":")" + text +
         R"(","sourceDictionary":")" + source + R"("})";
}

// Keyed by the word in the request path, which may differ from the "word" inside the reply, as for
// "cats". A word with no key here gets the 404 answer. The map is built once and is const, so
// several server threads can read it together.
const std::map<std::string, std::string>& Replies() {
  static const std::map<std::string, std::string> replies = {
      // Positions 1-3 from one source, 4-6 from another; position 2 lacks its part of speech.
      {"cat", "[" + Entry("cat", "noun", R"(A small <b>furry</b> animal with \\\"whiskers\\\".)", "webster") + "," +
                  R"({"word":"cat","text":"no part","sourceDictionary":"webster"},)" +
                  Entry("cat", "verb", "To <i>vomit</i>\\nat <br\\n/>night.", "webster") + "," +
                  Entry("cat", "noun", "A feline.", "wiktionary") + "," + Entry("cat", "verb", "x", "wiktionary") +
                  "," + Entry("cat", "noun", "y", "wiktionary") + "]"},
      {"cats", "[" + Entry("cat", "noun", "More than one.", "wiktionary") + "]"},
      {"dog", "[" + Entry("dog", "noun", "A loyal animal.", "webster") + "]"},
      {"bad", R"({"word":"bad"})"},
      {"empty", "[]"},
      {"noword", R"([{"partOfSpeech":"noun","text":"t","sourceDictionary":"webster"}])"},
  };
  return replies;
}

// The handler runs on the server's threads and records what arrived, while the test thread asks
// through game events and pumps frames until the callback has run. Tests then compare both sides:
// the Answer for what the asker got, and asked, lastQuery and signedRequest for what reached the
// network.
class DictionaryTest : public round_test::RoundTest {
 protected:
  // The lambda uses server_ while server_ is still being constructed. That works because it keeps
  // just the this pointer and touches the member when a request comes in, after construction.
  DictionaryTest()
      : server_([this](httplib::Server& s) {
          // The capture takes one path segment without a slash, so matches[1] is the bare word. A
          // word that added a slash to the path would not match this route at all.
          s.Get(R"(/v4/word.json/([^/]+)/definitions)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string word = req.matches[1];
            {
              // The server answers on several threads: a stalled request overlaps the next one.
              std::lock_guard<std::mutex> lock(seenMutex);
              asked.push_back(word);
              lastQuery = req.params;
              // The flag latches: once one request has carried the header it stays true, so a
              // later unsigned request cannot hide it.
              signedRequest = signedRequest || req.has_header("checksumflag");
            }
            // This request blocks its server thread until some test or the destructor calls
            // Release, which lets a test choose when, or whether, the answer comes in time.
            if (word == "slow") {
              server_.WaitForRelease();
              res.set_content("[" + Entry("slow", "adj", "Not fast.", "webster") + "]", "application/json");
              return;
            }
            auto it = Replies().find(word);
            if (it == Replies().end()) {
              res.status = 404;
              res.set_content(R"({"message":"Not found"})", "application/json");
              return;
            }
            res.set_content(it->second, "application/json");
          });
        }) {}
  // Runs before the members are destroyed, so a handler still blocked on "slow" is let go before
  // the server itself is torn down. A test that fails early would otherwise leave that thread
  // waiting.
  ~DictionaryTest() override { server_.Release(); }

  void SetUp() override {
    RoundTest::SetUp();
    Eng().GetSettings().Set(DictionaryLogic::kBaseUrlSetting, server_.Url(""));
    Eng().GetSettings().Set(DictionaryLogic::kApiKeySetting, kKey);
    logic = engine::GameObject::Create("DictionaryLogic")->AddComponent<DictionaryLogic>();
  }

  // calls counts the callbacks instead of noting that one came, so an answer given twice shows up.
  // hasLines keeps a null list apart from an empty one, which lines alone could not do.
  struct Answer {
    int calls = 0;
    bool hasLines = false;
    std::vector<std::string> lines;
    double time = 0;
  };
  // A cached or rejected word is answered inside Send, so calls is already 1 on return; a word
  // that goes to the server comes back with calls at 0. The callback holds its own shared_ptr, so
  // an answer arriving after the test dropped its copy still writes to live memory.
  std::shared_ptr<Answer> Ask(const std::string& word, double time = 7) {
    auto answer = std::make_shared<Answer>();
    VEventManager::Instance()->Send(GameEvents::QueryWordFromDict::Create(
        word,
        [answer](const std::string&, const std::vector<std::string>* lines, double t) {
          ++answer->calls;
          answer->hasLines = lines != nullptr;
          if (lines) answer->lines = *lines;
          answer->time = t;
        },
        time));
    return answer;
  }
  // The limit of 15 s lies above the dictionary's own ten-second timeout, so even a timed-out
  // request ends in an answer here. The two extra frames give a wrongly repeated callback the
  // chance to raise calls above 1.
  std::shared_ptr<Answer> AskAndWait(const std::string& word) {
    auto answer = Ask(word);
    EXPECT_TRUE(PumpUntil(Eng(), [&] { return answer->calls > 0; }, 15)) << word;
    Frames(2);
    return answer;
  }

  DictionaryLogic* logic = nullptr;
  std::mutex seenMutex;
  std::vector<std::string> asked;
  httplib::Params lastQuery;
  bool signedRequest = false;
  // Declared last, so it is constructed after the mutex and the records its handler writes to, and
  // destroyed before them. Moving it up would let a late request touch members that are already
  // gone.
  testing_support::LoopbackHttp server_;
};

// Six entries come back and two lines remain. Entry 2 is dropped for its missing part of speech
// but keeps its number, so the verb is still "3."; entries 4 to 6 go because the first source is
// webster. After JSON decoding the quotes still have a backslash, which must disappear too, and
// the br tag is removed although a line break splits it.
TEST_F(DictionaryTest, RepliesBecomeNumberedLinesOfOneSourceWithoutMarkup) {
  auto cat = AskAndWait("cat");
  EXPECT_EQ(cat->calls, 1);
  EXPECT_EQ(cat->time, 7) << "the asker's time comes back unchanged";
  ASSERT_TRUE(cat->hasLines);
  EXPECT_EQ(cat->lines, (std::vector<std::string>{"1. (noun) A small furry animal with \"whiskers\".",
                                                  "3. (verb) To vomit\nat night."}));
  // The address: the word in the path, the fixed query and the key as the last parameter.
  EXPECT_EQ(lastQuery.find("limit")->second, "30");
  // The server has already decoded the parameters, so a plain comma is expected here, while the
  // address itself carries it as %2C.
  EXPECT_EQ(lastQuery.find("sourceDictionaries")->second, "webster,wiktionary");
  EXPECT_EQ(lastQuery.find("useCanonical")->second, "false");
  EXPECT_EQ(lastQuery.find("api_key")->second, kKey);
  for (const auto& line : log_.Lines()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;

  // Cached: answered at once, no second request.
  auto again = Ask("cat");
  // No frame has been pumped since Ask, so a count of 1 proves the answer came from within Send.
  EXPECT_EQ(again->calls, 1);
  EXPECT_EQ(again->lines, cat->lines);
  EXPECT_EQ(asked.size(), 1u);
}

// The signature belongs to the account server's protocol: on the dictionary's empty body it would be the
// digest of the key alone, which signs any empty request to the account server.
TEST_F(DictionaryTest, TheRequestCarriesNoSignatureEvenWithASigningKeySet) {
  Eng().GetSettings().Set("md5_signing_key", "sign-key");
  auto dog = AskAndWait("dog");
  EXPECT_TRUE(dog->hasLines) << "its unsigned reply is taken";
  EXPECT_FALSE(signedRequest);
}

// "cats" is answered with an entry whose word is "cat". The server has a different reply for
// "cat", so getting the same lines for it without a second request shows they were stored under
// both words.
TEST_F(DictionaryTest, AReplyUnderAnotherFormFillsBothWords) {
  auto cats = AskAndWait("cats");
  ASSERT_TRUE(cats->hasLines);
  EXPECT_EQ(cats->lines, (std::vector<std::string>{"1. (noun) More than one."}));
  auto cat = Ask("cat");
  EXPECT_EQ(cat->calls, 1);
  EXPECT_EQ(cat->lines, cats->lines) << "the reply's own word keeps its entry";
  EXPECT_EQ(asked, (std::vector<std::string>{"cats"}));
}

// Four ways to fail: "zzz" has no reply and gets a 404, "bad" is an object where an array is
// expected, "empty" is an array without entries, and "noword" has an entry that lacks its word.
TEST_F(DictionaryTest, FailuresGiveNoLinesAndAreNotAskedAgainUntilALevelStarts) {
  struct Case {
    const char* word;
    const char* log;  // a line the failure leaves, or empty
  };
  const Case cases[] = {{"zzz", "err:"}, {"bad", ""}, {"empty", ""}, {"noword", "Query word failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    auto answer = AskAndWait(c.word);
    EXPECT_EQ(answer->calls, 1);
    EXPECT_FALSE(answer->hasLines);
    if (*c.log) EXPECT_TRUE(log_.Contains(c.log));
    // The second ask is not waited for. That it caused no request shows in the count after the
    // loop: four words, four requests.
    EXPECT_FALSE(Ask(c.word)->hasLines);
  }
  EXPECT_EQ(asked.size(), 4u);
  // The failed request's log lines name the address without its query, so no line carries the key.
  for (const auto& line : log_.Lines()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;

  // The level-start event drops the whole cache, not just the failures, which is why the next
  // "zzz" makes the fifth request.
  VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(3, "Main_Pre_Game_Dialog"));
  EXPECT_TRUE(logic->Cache().empty());
  AskAndWait("zzz");
  EXPECT_EQ(asked.size(), 5u) << "asked again after a level start";
}

// Each word breaks the a-z rule in its own way: a slash, a climb up the path, a capital, a
// two-byte letter, a space and no letters at all. They are refused before any address is built,
// and the asker still gets exactly one answer.
TEST_F(DictionaryTest, WordsOutsideAToZOrMissingSettingsNeverReachTheNetwork) {
  for (const char* word : {"a/b", "../x", "Cat", "caf\xc3\xa9", "two words", ""}) {
    SCOPED_TRACE(word);
    auto answer = Ask(word);
    EXPECT_EQ(answer->calls, 1) << "answered at once";
    EXPECT_FALSE(answer->hasLines);
  }
  // The key is read anew for each question, so clearing it now is enough to turn away a word that
  // is otherwise fine.
  Eng().GetSettings().Set(DictionaryLogic::kApiKeySetting, "");
  EXPECT_FALSE(Ask("dog")->hasLines);
  // Requests run in the background, so a few frames pass before the check that nothing arrived;
  // without them a request still on its way could be missed.
  Frames(10);
  EXPECT_TRUE(asked.empty());
  // Without a key there is no address at all. In the next check the base ends in a slash and the
  // result still has a single one before "v4".
  EXPECT_FALSE(DictionaryLogic::QueryUrl("dog", "https://h", ""));
  EXPECT_EQ(*DictionaryLogic::QueryUrl("dog", "https://h/", "k"),
            "https://h/v4/word.json/dog/definitions?limit=30&includeRelated=false&sourceDictionaries=webster%2C"
            "wiktionary&useCanonical=false&includeTags=false&api_key=k");
}

// The server holds the reply until Release, so nothing but the client's own timeout can end this
// request.
TEST_F(DictionaryTest, AStalledRequestEndsAfterTenSecondsWithNoLines) {
  auto answer = Ask("slow");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return answer->calls > 0; }, 20));
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The clock starts just after the question was sent, so the lower bound is half a second under
  // the ten-second limit. The 20 s given to PumpUntil is the upper bound.
  EXPECT_GE(waited, 9.5);
  EXPECT_FALSE(answer->hasLines);
  server_.Release();
}

// --- the dialog ------------------------------------------------------------------------------

class DictionaryDialogTest : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    Start(5);
  }
  // Init comes after the push, so the dialog's view exists by then. The first page is not asked
  // for yet; that happens a frame later.
  DictionaryDialog* Open(std::vector<std::string> words, bool fromButton) {
    auto* d = Push<DictionaryDialog>(DictionaryDialog::AssetName);
    d->Init(words, fromButton);
    return d;
  }
  // Reads the object's own active flag and ignores its parents. A null reference counts as hidden,
  // so a false result can also mean the view has no such object.
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->ActiveSelf(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) { return c && c->gameObject().ActiveSelf(); }
  // Returns the top inset in x and the bottom inset in y. The top offset is negative when the
  // background is pulled inwards, hence the sign change: OffsetMax.y of -40 and OffsetMin.y of 19
  // give {40, 19}.
  static engine::Vector2 Insets(DictionaryDialog* d) {
    engine::RectTransform* bg = d->View()->tfBackground.Get();
    return {-bg->OffsetMax().y, bg->OffsetMin().y};
  }
};

TEST_F(DictionaryDialogTest, TabsDotsAndInsetsFollowTheWordsAndWhereTheyCameFrom) {
  struct Case {
    std::vector<std::string> words;
    bool fromButton;
    bool tabs, dots, next;
    engine::Vector2 insets;
  };
  // Two words that did not come from the button get tabs; several words from the button get dots
  // and a next button instead. Dots also raise the bottom inset from 19 to 32, and a single word
  // has a top inset of 40, or 37 from the button.
  const Case cases[] = {
      {{"dog"}, false, false, false, false, {40, 19}},
      {{"cat", "dog"}, false, true, false, false, {75.29f, 19}},
      {{"dog"}, true, false, false, false, {37, 19}},
      {{"a", "b", "c", "d", "e"}, true, false, true, true, {75.29f, 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.size());
    DictionaryDialog* d = Open(c.words, c.fromButton);
    DictionaryView* v = d->View();
    EXPECT_EQ(Shown(v->doubleTitle), c.tabs);
    EXPECT_EQ(Shown(v->scrollDots), c.dots);
    EXPECT_EQ(Shown(v->btnNext), c.next);
    EXPECT_FALSE(Shown(v->btnPrevious));
    EXPECT_NEAR(Insets(d).y, c.insets.y, 0.01);
    // The top inset is compared for single words and for the tabs; several words from the button
    // are judged by their bottom inset alone.
    if (!(c.fromButton && c.words.size() > 1)) EXPECT_NEAR(Insets(d).x, c.insets.x, 0.01);
    EXPECT_EQ(d->Pages().size(), c.words.size());
    if (c.tabs) {
      EXPECT_EQ(v->titleLeftBtnText->GetText(), "CAT");
      EXPECT_EQ(v->titleRightBtnText->GetText(), "DOG");
    }
    if (c.dots) EXPECT_EQ(v->scrollDots->gameObject().ChildCount(), 5);
    manager->PopDialog(d);
    // Lets the popped dialog finish closing before the next case pushes its own.
    Seconds(0.5);
  }
}

TEST_F(DictionaryDialogTest, PagesAskWhenTheyComeIntoViewAndPagingButtonsFollow) {
  DictionaryDialog* d = Open({"cat", "dog", "bad"}, true);
  // Opening selects no page, so no word has been asked for yet. The index moves from -1 to 0 when
  // the scroller first reports.
  EXPECT_EQ(d->CurrentIndex(), -1);
  Frames(1);  // the scroller reports page 0 when it starts
  EXPECT_EQ(d->CurrentIndex(), 0);
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return d->Pages()[0]->IsExplained(); }));
  DictionaryItemView* first = d->Pages()[0];
  EXPECT_TRUE(Shown(first->objShow));
  EXPECT_FALSE(Shown(first->objLoading));
  EXPECT_EQ(first->txtWord->GetText(), "cat");
  EXPECT_EQ(first->txtWordConstant->GetText(), "CAT");
  // Word, two lines, then the tail.
  engine::GameObject& lines = first->trExplainParent->gameObject();
  // The explanation lines are placed between the word and the tail, so line n of the answer is
  // child n. The tail has to stay last however many lines arrive.
  EXPECT_EQ(lines.Child(0), &first->txtWord->gameObject());
  EXPECT_EQ(lines.Child(lines.ChildCount() - 1), &first->trTail->gameObject());
  EXPECT_EQ(lines.Child(1)->GetComponent<engine::Text>()->GetText(), "1. (noun) A small furry animal with \"whiskers\".");
  EXPECT_EQ(lines.Child(2)->GetComponent<engine::Text>()->GetText(), "3. (verb) To vomit\nat night.");

  EXPECT_FALSE(Shown(d->View()->btnPrevious));
  Tap(d->View()->btnNext);
  // Half a second covers the scroll to the next page; the index and the two paging buttons are
  // read after it.
  Seconds(0.5);
  EXPECT_EQ(d->CurrentIndex(), 1);
  EXPECT_TRUE(Shown(d->View()->btnPrevious));
  Tap(d->View()->btnNext);
  Seconds(0.5);
  EXPECT_EQ(d->CurrentIndex(), 2);
  EXPECT_FALSE(Shown(d->View()->btnNext));
  // "bad" gets no lines: the error state, no sooner than half a second after the request.
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return Shown(d->Pages()[2]->objNetwork); }));
  EXPECT_FALSE(Shown(d->Pages()[2]->objLoading));
  EXPECT_FALSE(d->Pages()[2]->IsExplained());
}

// "a/b" is refused without a request, so its answer is there at once and the whole wait seen here
// is the page's own. The checks fall at about 0.45 s and 0.55 s, on either side of the half
// second.
TEST_F(DictionaryDialogTest, TheErrorStateWaitsHalfASecondAfterTheRequest) {
  DictionaryDialog* d = Open({"a/b"}, false);
  Frames(1);
  DictionaryItemView* page = d->Pages()[0];
  EXPECT_TRUE(Shown(page->objLoading));
  Seconds(0.45);
  EXPECT_FALSE(Shown(page->objNetwork)) << "not before 0.5 s";
  Seconds(0.1);
  EXPECT_TRUE(Shown(page->objNetwork));
  EXPECT_FALSE(Shown(page->objLoading));
}

TEST_F(DictionaryDialogTest, ARevisitWhileInFlightShowsTheErrorThenTheLateAnswerFillsThePage) {
  DictionaryDialog* d = Open({"slow", "dog"}, true);
  Frames(1);
  DictionaryItemView* page = d->Pages()[0];
  // Leaving and coming back makes page 0 ask a second time, while the server still holds the first
  // request for "slow".
  d->ChangeCurrentIndex(1);
  d->ChangeCurrentIndex(0);  // asked again while the first request runs: no lines at once
  // Long enough to pass the half-second wait before the error state may show.
  Seconds(0.6);
  EXPECT_TRUE(Shown(page->objNetwork));
  // The first answer, when it comes, still fills the page.
  server_.Release();
  // The release has to come before the request's ten-second limit, or the first answer would carry
  // no lines either and the page would stay in its error state.
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return page->IsExplained(); }));
  EXPECT_TRUE(Shown(page->objShow));
  EXPECT_FALSE(Shown(page->objNetwork));
  EXPECT_EQ(page->trExplainParent->gameObject().Child(1)->GetComponent<engine::Text>()->GetText(),
            "1. (adj) Not fast.");
}

}  // namespace
