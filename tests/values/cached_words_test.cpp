// The shared "NaN", "Infinity", "True" and "False" strings: made once, and
// released by the core's shutdown. A shutdown is for good, so those tests
// run in a child process.
#include "values/cached_words.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ycore/boolean.h"
#include "ycore/core.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace {

using ycore::CachedWord;

// The order is part of the tests: the first test pairs index i with its own list of texts, and the
// shutdown test takes words[2] to be "True".
constexpr CachedWord kAllWords[] = {CachedWord::kNaN, CachedWord::kInfinity, CachedWord::kTrue,
                                    CachedWord::kFalse};

// Failure comes back as "(error)", which equals none of the words, so the comparison in the caller
// fails. The text is copied by its length, and the handle stays with the caller.
std::string TextOf(HYString h) {
  const char *text = nullptr;
  int32_t length = 0;
  if (YStringGetBufferA(h, &length, &text) < 0) return "(error)";
  return std::string(text, static_cast<size_t>(length));
}

TEST(CachedWords, EachWordIsOneSharedStringOfItsText) {
  const char *const texts[] = {"NaN", "Infinity", "True", "False"};
  for (size_t i = 0; i < 4; ++i) {
    HYString first = nullptr, second = nullptr;
    ASSERT_EQ(ycore::GetCachedWord(kAllWords[i], &first), 0);
    ASSERT_EQ(ycore::GetCachedWord(kAllWords[i], &second), 0);
    ASSERT_NE(first, nullptr);
    // Equal handles, not just equal texts, show that the second call made no new string. Neither
    // handle is freed, because GetCachedWord lends the cache's own reference.
    EXPECT_EQ(first, second);
    EXPECT_EQ(TextOf(first), texts[i]);
  }
}

TEST(CachedWords, ShutdownReleasesTheWordsAndTheDefaultWordsAreStillWritten) {
  EXPECT_EQ(ytest::RunInChild([] {
              HYType hBoolean = nullptr;
              CHILD_CHECK(YBooleanTypeOf(&hBoolean) == 0);
              // The procedure is fetched before the shutdown because it is called again
              // afterwards, when the type handle has long been released.
              const YValueToStringProc toString = static_cast<YType *>(hBoolean)->pValueToString;
              YObjectUnref(hBoolean);

              // Every word made, and one more reference held to "True".
              HYString words[4] = {};
              for (int i = 0; i < 4; ++i)
                CHILD_CHECK(ycore::GetCachedWord(kAllWords[i], &words[i]) == 0);
              const YBoolean yes = 1;
              HYString mine = nullptr;
              // Unlike GetCachedWord, the value-to-string procedure adds a reference for its
              // caller, so "mine" has to be freed further down.
              CHILD_CHECK(toString(&yes, 4, nullptr, &mine) == 0);
              CHILD_CHECK(mine == words[2]);

              CHILD_CHECK(YCoreOnExitEx(0) == 0);

              // The shutdown dropped its reference; the words are not made again.
              CHILD_CHECK(static_cast<YString *>(mine)->refCount == 1);
              for (CachedWord word : kAllWords) {
                // The handle starts as a non-null dummy, so the check for null proves that the
                // call writes the handle. After the shutdown a missing word is a success with a
                // null handle, not an error.
                HYString h = reinterpret_cast<HYString>(1);
                CHILD_CHECK(ycore::GetCachedWord(word, &h) == 0);
                CHILD_CHECK(h == nullptr);
              }
              YStringFree(mine);

              HYString text = nullptr;
              // With no cached word left, the procedure has to make a new string for each call,
              // and the caller owns it.
              CHILD_CHECK(toString(&yes, 4, nullptr, &text) == 0);
              CHILD_CHECK(TextOf(text) == "True");
              YStringFree(text);
              const YBoolean no = 0;
              CHILD_CHECK(toString(&no, 4, nullptr, &text) == 0);
              CHILD_CHECK(TextOf(text) == "False");
              YStringFree(text);
              char chars[8] = {};
              CHILD_CHECK(YBooleanToCharsA(1, nullptr, chars, 8) == 4);
              CHILD_CHECK(std::string(chars) == "True");
              YBoolean parsed = 0;
              CHILD_CHECK(YBooleanParseStrOrCharsA(" true ", -1, nullptr, &parsed) == 0);
              CHILD_CHECK(parsed == 1);
              // This has to come after "mine" and both texts are freed, or they would count as
              // leaks.
              CHILD_CHECK(ytest::NoLeaks());
            }),
            0);
}

TEST(CachedWordsThreads, RacingThreadsShareTheOneStringThatWon) {
  EXPECT_EQ(ytest::RunInChild([] {
              constexpr int kThreads = 8;
              std::atomic<int> ready{0};
              HYString seen[kThreads] = {};
              std::vector<std::thread> threads;
              for (int i = 0; i < kThreads; ++i) {
                threads.emplace_back([&, i] {
                  // Each thread reports in and spins until all eight have, so the first requests
                  // for the word fall as close together as possible.
                  ready.fetch_add(1);
                  while (ready.load() < kThreads) {
                  }
                  // Every thread writes its own slot, and the slots are read after the joins, so
                  // they need no lock.
                  CHILD_CHECK(ycore::GetCachedWord(CachedWord::kNaN, &seen[i]) == 0);
                });
              }
              for (std::thread &t : threads) t.join();
              for (HYString h : seen) CHILD_CHECK(h == seen[0] && h != nullptr);
              // A count of one after eight calls shows that callers get no reference of their own.
              CHILD_CHECK(static_cast<YString *>(seen[0])->refCount == 1);
              CHILD_CHECK(TextOf(seen[0]) == "NaN");
              CHILD_CHECK(ytest::NoLeaks());
            }),
            0);
}

}  // namespace
