/*
 * Keeps the user's quiz score record in memory and converts it to and from JSON text.
 * addQuizResult adds a finished quiz to the totals and to that quiz's entry, then passes it to
 * updateProgressGraph for the day's accuracy. serialize and parse must use the same member names,
 * because a name that is not found reads as 0 or empty without an error. Nothing here touches
 * storage, so a changed record has to be serialized and stored by the caller.
 */
#include "framework/ScoreRecord.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <ctime>
#include <memory>

#include "data/CSJsonDictionary.h"

namespace QvApp {
namespace Quiz {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void writeInt(Writer& w, const char* name, int value) {
    w.Key(name);
    w.Int(value);
}

int readInt(const Services::CSJsonDictionary& d, const char* name) { return d.getItemIntValue(name, 0); }

// Calls `read` with each object of the array member `name`, in order.
template <typename Read>
void forEachItem(const Services::CSJsonDictionary& d, const char* name, Read read) {
    const int count = d.getArrayItemCount(name);
    for (int i = 0; i < count; ++i) {
        // The dictionary for each array item is owned here and freed at the end of the turn, so
        // `read` must copy out what it wants to keep. Items that come back null are skipped.
        std::unique_ptr<Services::CSJsonDictionary> item(d.getSubItemFromArray(name, i));
        if (item) read(*item);
    }
}

}  // namespace

std::string AppScoreRecord::serialize() const {
    rapidjson::StringBuffer buffer(nullptr, 256);
    // PrettyWriter indents by four spaces by default, so no SetIndent call is needed for the
    // stored layout.
    Writer w(buffer);
    w.StartObject();
    writeInt(w, "totalScore", totalScore);
    writeInt(w, "maxScore", maxScore);
    writeInt(w, "stars", stars);
    writeInt(w, "maxStars", maxStars);
    writeInt(w, "nQuizPlayed", nQuizPlayed);
    writeInt(w, "nQuizCancelled", nQuizCancelled);
    writeInt(w, "level", level);

    w.Key("stickers");
    w.StartArray();
    for (const std::string& id : stickers) {
        if (id.empty()) continue;
        w.StartObject();
        w.Key("id");
        w.String(id.c_str(), static_cast<rapidjson::SizeType>(id.size()));
        w.EndObject();
    }
    w.EndArray();

    w.Key("quizList");
    w.StartArray();
    // The map key is written as the id; e.id is not read, as it stays empty inside the record. The
    // map also fixes the order: entries come out sorted by id, so equal records give equal text.
    for (const auto& [id, e] : quizList) {
        w.StartObject();
        w.Key("id");
        w.String(id.c_str(), static_cast<rapidjson::SizeType>(id.size()));
        writeInt(w, "totalScore", e.totalScore);
        writeInt(w, "maxScore", e.maxScore);
        writeInt(w, "totalAttempts", e.totalAttempts);
        writeInt(w, "correctAttempts", e.correctAttempts);
        writeInt(w, "wrongAttempts", e.wrongAttempts);
        writeInt(w, "totalTimeSpent", e.totalTimeSpent);
        writeInt(w, "stars", e.stars);
        writeInt(w, "maxStars", e.maxStars);
        writeInt(w, "nQuizPlayed", e.nQuizPlayed);
        writeInt(w, "nQuizCancelled", e.nQuizCancelled);
        w.EndObject();
    }
    w.EndArray();

    w.Key("progressGraphData");
    w.StartArray();
    for (const ProgressGraphEntry& g : progressGraphData) {
        w.StartObject();
        writeInt(w, "dateStamp", g.dateStamp);
        writeInt(w, "accuracyPercentage", g.accuracyPercentage);
        writeInt(w, "nQuizPlayed", g.nQuizPlayed);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool AppScoreRecord::parse(const std::string& text, AppScoreRecord& out) {
    // The text must prove to be a JSON object before any member is read, because the reads below
    // fall back to 0 and cannot report a failure themselves.
    rapidjson::Document check;
    check.Parse(text.c_str(), text.size());
    if (check.HasParseError() || !check.IsObject()) return false;
    Services::CSJsonDictionary d;
    if (!d.initWithDescription(text)) return false;

    // Filled as a local and moved into `out` only at the end, so a false return leaves the
    // caller's record as it was.
    AppScoreRecord r;
    r.totalScore = readInt(d, "totalScore");
    r.maxScore = readInt(d, "maxScore");
    r.stars = readInt(d, "stars");
    r.maxStars = readInt(d, "maxStars");
    r.nQuizPlayed = readInt(d, "nQuizPlayed");
    r.nQuizCancelled = readInt(d, "nQuizCancelled");
    r.level = readInt(d, "level");
    forEachItem(d, "stickers", [&](const Services::CSJsonDictionary& item) {
        std::string id = item.getItemStringValue("id");
        if (!id.empty()) r.stickers.push_back(std::move(id));
    });
    forEachItem(d, "quizList", [&](const Services::CSJsonDictionary& item) {
        QuizScoreEntry e;
        e.totalScore = readInt(item, "totalScore");
        e.maxScore = readInt(item, "maxScore");
        e.totalAttempts = readInt(item, "totalAttempts");
        e.correctAttempts = readInt(item, "correctAttempts");
        e.wrongAttempts = readInt(item, "wrongAttempts");
        e.totalTimeSpent = readInt(item, "totalTimeSpent");
        e.stars = readInt(item, "stars");
        e.maxStars = readInt(item, "maxStars");
        e.nQuizPlayed = readInt(item, "nQuizPlayed");
        e.nQuizCancelled = readInt(item, "nQuizCancelled");
        r.quizList[item.getItemStringValue("id")] = e;  // a later entry for an id replaces the earlier
    });
    // Days are stored oldest first, which is why the trim below cuts from the front: of 12 stored
    // days the first 2 go and the last 10 stay.
    forEachItem(d, "progressGraphData", [&](const Services::CSJsonDictionary& item) {
        r.progressGraphData.push_back(
            {readInt(item, "dateStamp"), readInt(item, "accuracyPercentage"), readInt(item, "nQuizPlayed")});
    });
    // A record kept by an older build may hold more days than the graph shows; keep the newest.
    if (r.progressGraphData.size() > MaxGraphDays)
        r.progressGraphData.erase(r.progressGraphData.begin(),
                                  r.progressGraphData.end() - static_cast<std::ptrdiff_t>(MaxGraphDays));
    out = std::move(r);
    return true;
}

bool AppScoreRecord::addQuizResult(const std::string& quizId, const Common::QuizStatsSchema* result, int stakes,
                                   int today) {
    if (!result) return false;
    // The stars at stake are added even when the child earned fewer, so stars against maxStars
    // shows the share won: results of 2 and 3 with 3 at stake each give 5 of 6.
    maxStars += stakes;
    stars += result->stars;
    nQuizPlayed += 1;

    // operator[] creates a zeroed entry on the first play of a quiz, so the additions below need
    // no separate case for it.
    QuizScoreEntry& e = quizList[quizId];
    e.stars += result->stars;
    e.maxStars += stakes;
    e.totalAttempts += result->totalAttempts;
    e.correctAttempts += result->correctAttempts;
    e.wrongAttempts += result->wrongAttempts;
    e.nQuizPlayed += 1;
    e.totalTimeSpent += result->timeSeconds;

    updateProgressGraph(*result, today);
    return true;
}

void AppScoreRecord::updateProgressGraph(const Common::QuizStatsSchema& result, int today) {
    // Only the last entry is compared with today, which relies on the days being in order. Room is
    // made before the new day is added, so the graph does not grow past its limit: with 10 days
    // stored, the oldest goes and today becomes the tenth.
    if (progressGraphData.empty() || progressGraphData.back().dateStamp != today) {
        while (progressGraphData.size() >= MaxGraphDays) progressGraphData.erase(progressGraphData.begin());
        progressGraphData.push_back({today, 0, 0});
    }
    // Taken after the push_back above, which may move the vector's storage and would leave an
    // earlier reference dangling.
    ProgressGraphEntry& day = progressGraphData.back();
    // A quiz without attempts has no percentage of correct attempts: it counts as played only.
    if (result.totalAttempts > 0) {
        // The 1.0f forces float division: 3 correct of 4 gives 75, where integer division would
        // give 0.
        const float percent = result.correctAttempts * 1.0f / result.totalAttempts * 100;
        const int n = day.nQuizPlayed;
        // Running mean, with n as the count before this quiz; that is why nQuizPlayed goes up only
        // afterwards. A day at 80 after 2 quizzes, followed by a 75, gives (160 + 75) / 3 = 78.33,
        // and the cast drops the fraction to 78.
        day.accuracyPercentage = static_cast<int>((day.accuracyPercentage * n + percent) / (n + 1));
    }
    day.nQuizPlayed += 1;
}

int AppScoreRecord::localDateStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so the values 124, 2 and 5 give 20240305. Stamps
    // built this way also sort in date order as plain numbers.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace Quiz
}  // namespace QvApp
