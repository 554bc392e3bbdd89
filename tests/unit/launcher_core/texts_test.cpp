// The two bilingual tables, checked by what a fault in them would break rather than by
// their wording: an empty or untranslated text, a pair in the wrong columns, a row copied
// over its neighbour, a stage word the tools send that has no label. The wording itself is
// checked where it is shown (control states, tool output, the Wine tests).
#include "texts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "stage_table.h"

namespace {

constexpr bool kEnglish = false;
constexpr bool kChinese = true;

std::vector<TextId> AllIds() {
  std::vector<TextId> ids;
  ids.reserve(static_cast<size_t>(TextId::Count));
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i) ids.push_back(static_cast<TextId>(i));
  return ids;
}

bool IsAscii(const wchar_t* text) {
  for (; *text != L'\0'; ++text) {
    if (*text > 0x7F) return false;
  }
  return true;
}

// CJK Unified Ideographs: every translated text holds at least one.
bool HasHanCharacter(const wchar_t* text) {
  for (; *text != L'\0'; ++text) {
    if (*text >= 0x4E00 && *text <= 0x9FFF) return true;
  }
  return false;
}

// Names and file patterns: the same in both languages.
bool ReadsTheSameInBothLanguages(TextId id) {
  switch (id) {
    case TextId::Title:
    case TextId::IpaLabel:
    case TextId::AndroidGroup:
    case TextId::MessageCaption:
    case TextId::IpaFileFilter: return true;
    default: return false;
  }
}

TEST(Text, EveryIdHasBothLanguages) {
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
    TextId id = static_cast<TextId>(i);
    EXPECT_GT(std::wcslen(Text(id, false)), 0u) << i;
    EXPECT_GT(std::wcslen(Text(id, true)), 0u) << i;
  }
  EXPECT_STREQ(Text(TextId::Count, false), L"");
}

TEST(Text, IdsOutsideTheTableGiveAnEmptyText) {
  for (int outside : {-1, static_cast<int>(TextId::Count) + 1, INT_MIN, INT_MAX}) {
    for (bool chinese : {kEnglish, kChinese}) EXPECT_STREQ(L"", Text(static_cast<TextId>(outside), chinese)) << outside;
  }
}

// A pair in the wrong columns, a text left untranslated, or a language flag ignored.
TEST(Text, EachLanguageInItsOwnColumn) {
  for (TextId id : AllIds()) {
    const wchar_t* english = Text(id, kEnglish);
    const wchar_t* chinese = Text(id, kChinese);
    EXPECT_TRUE(IsAscii(english)) << static_cast<int>(id);
    if (ReadsTheSameInBothLanguages(id)) {
      EXPECT_STREQ(english, chinese) << static_cast<int>(id);
    } else {
      EXPECT_TRUE(HasHanCharacter(chinese)) << static_cast<int>(id);
    }
  }
}

// A row copied over another: two controls or boxes would say the same thing.
TEST(Text, NoTwoIdsShareATextInOneLanguage) {
  for (bool chinese : {kEnglish, kChinese}) {
    std::map<std::wstring, int> seen;
    for (TextId id : AllIds()) {
      const auto [it, inserted] = seen.emplace(Text(id, chinese), static_cast<int>(id));
      EXPECT_TRUE(inserted) << "ids " << it->second << " and " << static_cast<int>(id) << ", chinese " << chinese;
    }
  }
}

// The open-file dialog reads (description, pattern) pairs, each NUL-terminated, up to an
// empty string; the first pair picks the IPAs.
TEST(Text, FileFilterIsPairsUpToAnEmptyString) {
  for (bool chinese : {kEnglish, kChinese}) {
    std::vector<std::wstring> parts;
    for (const wchar_t* part = Text(TextId::IpaFileFilter, chinese); *part != L'\0'; part += std::wcslen(part) + 1) {
      parts.emplace_back(part);
    }
    ASSERT_EQ(0u, parts.size() % 2) << chinese;
    ASSERT_GE(parts.size(), 2u) << chinese;
    EXPECT_EQ(L"*.ipa", parts[1]) << chinese;
    for (size_t i = 1; i < parts.size(); i += 2)
      EXPECT_EQ(0u, parts[i].rfind(L"*.", 0)) << i << ", chinese " << chinese;
  }
}

// The stage words that the preparation tools send (tools/bw_prepare).
const wchar_t* const kToolStageWords[] = {L"check", L"extract", L"player data", L"asset bundles",
                                          L"image", L"icon",    L"apk"};

TEST(StageTable, EveryStageWordOfTheToolsHasItsOwnLabels) {
  std::map<std::wstring, const wchar_t*> english;
  std::map<std::wstring, const wchar_t*> chinese;
  for (const wchar_t* word : kToolStageWords) {
    const StageRow* row = FindStage(word);
    ASSERT_NE(nullptr, row) << word;
    EXPECT_STREQ(word, row->key);
    EXPECT_EQ(row->english, StageLabel(word, kEnglish)) << word;
    EXPECT_EQ(row->chinese, StageLabel(word, kChinese)) << word;
    EXPECT_TRUE(IsAscii(row->english)) << word;
    EXPECT_TRUE(HasHanCharacter(row->chinese)) << word;
    EXPECT_TRUE(english.emplace(row->english, word).second)
        << word << " shares its label with " << english[row->english];
    EXPECT_TRUE(chinese.emplace(row->chinese, word).second)
        << word << " shares its label with " << chinese[row->chinese];
  }
}

// A word that is not the whole key, exactly, is shown as it came.
TEST(StageTable, WholeKeyCaseSensitiveLookup) {
  for (const wchar_t* key : {L"Icon", L"icon ", L" icon", L"player", L"", L"apks", L"CHECK", L"asset  bundles"}) {
    EXPECT_EQ(FindStage(key), nullptr) << key;
    EXPECT_EQ(StageLabel(key, kEnglish), key);
    EXPECT_EQ(StageLabel(key, kChinese), key);
  }
}

}  // namespace
