// The records: ten best times per track and rule in order (ties keep the first), the best lap, the sealed file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/RecordBook.h"
#include "core/ReplaySeal.h"
#include "platform/prefs/PrefsFiles.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// The replay name follows from the name, "a" giving race-a.rvreplay, so a test can predict
// replaysInUse and which file to create from the name alone.
RecordEntry entry(double time, std::string name) {
  RecordEntry e;
  e.time = time;
  e.name = std::move(name);
  e.replay = "race-" + e.name + ".rvreplay";
  return e;
}

// All cases go into one table, so an expected place depends on the rows before it and the order of
// the cases matters.
TEST(RecordTable, KeepsTheTenBestFastestFirstAndAnEqualTimeBehindTheFirst) {
  struct Case {
    double time;
    const char* name;
    int place;  // expected place on entry
  };
  // Traced: 60 stands alone, 50 goes ahead of it, 55 between them at place 1. The second 55 lands
  // behind the first at 2 and the second 50 behind the first at 1, giving 50, 50, 55, 55, 60; 70
  // then takes place 5. Zero, negative and infinite times are refused with -1 and must leave no
  // entry, as the order string checks.
  const Case cases[] = {{60, "a", 0}, {50, "b", 0}, {55, "c", 1}, {55, "d", 2}, {50, "e", 1},
                        {70, "f", 5}, {0, "zero", -1}, {-3, "negative", -1}, {INFINITY, "inf", -1}};
  RecordTable t;
  for (const Case& c : cases) EXPECT_EQ(t.enterTime(entry(c.time, c.name)), c.place) << c.name;
  std::string order;
  for (const RecordEntry& e : t.best) order += e.name;
  EXPECT_EQ(order, "becdaf");

  // Six entries are in by now, so 80, 81, 82 and 83 fill the table to its ten places with 83 as
  // the tenth.
  for (int i = 0; i < 4; ++i) EXPECT_GE(t.enterTime(entry(80 + i, "x")), 0);
  ASSERT_EQ(t.best.size(), RecordTable::size);
  EXPECT_EQ(t.enterTime(entry(83, "late")), -1) << "tied with the tenth: the first keeps the place";
  // The 40 pushes out the 83, which leaves 82 as the last entry.
  EXPECT_EQ(t.enterTime(entry(40, "fast")), 0);
  EXPECT_EQ(t.best.size(), RecordTable::size);
  EXPECT_EQ(t.best.back().time, 82) << "the slowest dropped out";
}

// An equal lap counts as slower here: the second 40 is refused just as 41 is, and only 39.5 takes
// the place.
TEST(RecordTable, TheBestLapIsReplacedOnlyByAFasterOne) {
  RecordTable t;
  EXPECT_TRUE(t.enterLap(entry(40, "a")));
  EXPECT_FALSE(t.enterLap(entry(40, "b")));
  EXPECT_FALSE(t.enterLap(entry(41, "c")));
  EXPECT_TRUE(t.enterLap(entry(39.5, "d")));
  EXPECT_EQ(t.bestLap->name, "d");
}

// The rule is part of the key, so track 2 holds two separate tables. tableFor makes a table that
// is not there yet, while table only looks and answers null for a rule nobody has entered.
TEST(RecordBook, TablesAreByTrackAndRuleAndKeepTheirReplays) {
  RecordBook book;
  book.tableFor(2, "normal-3").enterTime(entry(90, "a"));
  book.tableFor(2, "normal-1").enterTime(entry(30, "b"));
  book.tableFor(3, "normal-3").enterLap(entry(30, "c"));
  EXPECT_EQ(book.table(2, "normal-3")->best.size(), 1u);
  EXPECT_EQ(book.table(2, "knockout-3"), nullptr);
  // Replay "c" came in through enterLap alone, so the set has to gather the best laps as well as
  // the best times; a replay left out of it would not be known as in use.
  EXPECT_EQ(book.replaysInUse(), (std::set<std::string>{"race-a.rvreplay", "race-b.rvreplay", "race-c.rvreplay"}));
}

TEST(RecordBook, SavesSealedAndADamagedFileIsMovedAsideForAnEmptyBook) {
  rv::test::TempDir dir("rivora-records");
  RecordBook book;
  // Both calls reach the same table: the second tableFor returns the one the first made, so the
  // time and the lap are saved together.
  book.tableFor(4, "knockout-2").enterTime(entry(120.5, "Budi"));
  book.tableFor(4, "knockout-2").enterLap(entry(60.25, "Budi"));
  std::string error, warning;
  ASSERT_TRUE(book.save(dir.path(), error)) << error;
  std::optional<RecordBook> back = RecordBook::load(dir.path(), warning);
  ASSERT_TRUE(back) << warning;
  EXPECT_TRUE(warning.empty()) << warning;
  // Comparing the JSON covers the whole book at once, the best lap included.
  EXPECT_EQ(back->toJson(), book.toJson());

  // Hand-edited (the seal no longer holds): set aside, reported, and the book starts again.
  const std::filesystem::path file = dir / RecordBook::fileName;
  std::string bytes = *rv::PrefsFiles::read(file, error);
  // The length stays the same and one bit of the last byte differs, so the seal is what has to
  // notice the change.
  bytes.back() ^= 1;
  ASSERT_TRUE(rv::PrefsFiles::write(file, bytes, false, error));
  back = RecordBook::load(dir.path(), warning);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->tables().empty());
  EXPECT_NE(warning.find("moved aside"), std::string::npos) << warning;
  // Moving the damaged file away frees its name, so the next store writes a new file there.
  EXPECT_FALSE(rv::PrefsFiles::exists(file));

  // Sealed but not a book: the same.
  ASSERT_TRUE(ReplaySeal::store(file, R"([{"track": 1}])", error));
  // The seal holds this time, but the entry has no rule, no times and no best lap. The content's
  // shape must therefore be checked after the seal, and a failure there must still give a book.
  back = RecordBook::load(dir.path(), warning);
  ASSERT_TRUE(back);
  EXPECT_NE(warning.find("malformed"), std::string::npos) << warning;
}

// What `rivora progress --json` lists: each record with whether its replay is still there, read without changing
// anything, a damaged file included.
TEST(RecordBook, TheListingSaysWhichReplaysAreKeptAndChangesNothing) {
  rv::test::TempDir dir("rivora-records");
  RecordBook book;
  book.tableFor(1, "normal-3").enterTime(entry(90, "kept"));
  book.tableFor(1, "normal-3").enterTime(entry(95, "gone"));
  std::string error, warning;
  ASSERT_TRUE(book.save(dir.path(), error)) << error;
  // A single "x" is no replay, yet the entry counts as kept: the listing goes by whether the file
  // is there. The replay of "gone" is never created.
  ASSERT_TRUE(rv::PrefsFiles::write(dir / "race-kept.rvreplay", "x", false, error));
  const nlohmann::json listing = RecordBook::listing(dir.path(), warning);
  ASSERT_EQ(listing.size(), 1u) << listing.dump(2);
  EXPECT_TRUE(listing[0]["best"][0]["replayKept"].get<bool>());
  EXPECT_FALSE(listing[0]["best"][1]["replayKept"].get<bool>());
  EXPECT_FALSE(listing[0]["best"][0]["verified"].get<bool>());

  const std::filesystem::path file = dir / RecordBook::fileName;
  std::string bytes = *rv::PrefsFiles::read(file, error);
  // Unlike load, which moves a damaged file aside, listing may only warn and return nothing. The
  // bytes are kept in order to compare the file with them afterwards.
  bytes[bytes.size() / 2] ^= 1;
  ASSERT_TRUE(rv::PrefsFiles::write(file, bytes, false, error));
  EXPECT_TRUE(RecordBook::listing(dir.path(), warning).empty());
  EXPECT_FALSE(warning.empty());
  EXPECT_EQ(*rv::PrefsFiles::read(file, error), bytes) << "a reader leaves the damaged file where it is";
}

TEST(RecordBook, ReadsTablesInOrderWhateverOrderTheFileHas) {
  // The file lists 50 before 40, so fromJson has to sort the times itself rather than rely on the
  // file's order.
  const nlohmann::json j = nlohmann::json::parse(R"([{"track": 1, "rule": "normal-1", "bestLap": null, "best": [
    {"time": 50, "name": "slow", "bike": 0, "level": 0, "date": "", "replay": ""},
    {"time": 40, "name": "fast", "bike": 1, "level": 2, "date": "", "replay": ""}]}])");
  std::string error;
  const std::optional<RecordBook> book = RecordBook::fromJson(j, error);
  ASSERT_TRUE(book) << error;
  EXPECT_EQ(book->table(1, "normal-1")->best.front().name, "fast");
  // Refused in turn: an object where the list of tables belongs, a negative track, and a time
  // given as a string.
  for (const char* bad : {R"({})", R"([{"track": -1, "rule": "x", "best": [], "bestLap": null}])",
                          R"([{"track": 1, "rule": "x", "best": [{"time": "1"}], "bestLap": null}])"})
    EXPECT_FALSE(RecordBook::fromJson(nlohmann::json::parse(bad), error)) << bad;
}

}  // namespace
}  // namespace rivora
