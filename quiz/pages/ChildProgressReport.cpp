// The child-progress tab of the parents' corner: one table row per quiz the child has played, with
// its correct and incorrect answers and the average time of a play, read from the score record.

#include <algorithm>

#include "cocos2d.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "framework/QuizManager.h"
#include "pages/ParentsControlV2.h"
#include "pages/ParentsPageLayout.h"
#include "resources/ResourceLoader.h"
#include "schema/PageSchemas.h"
#include "services/AppManager.h"
#include "ui/UILayout.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Controls {

using ParentsPageLayout::centreAt;
using ParentsPageLayout::moveBy;

namespace {

const char* const kPageBackground = "47CEE5";
const char* const kBodyBackground = "7FFFFF";
const char* const kNameText = "065866";
const char* const kNumberText = "ffffff";
const char* const kNameOdd = "FFD901";
const char* const kNameEven = "FFEDA1";
// One colour per number column, indexed by the column counter in createProgressRow.
const char* const kNumberBackgrounds[3] = {"47CEE5", "0EC6E5", "47CEE5"};
const float kReportPageWidth = 63;

// "{k}" or "0{k}" so that a part below ten shows two digits.
std::string twoDigitTemplate(int value, int position) {
    // The zero is written into the template in front of the slot: value 7 at position 1 gives
    // "0{1}", filled in as "07", while 42 gives "{1}" and so "42".
    const std::string slot = "{" + std::to_string(position) + "}";
    return value < 10 ? "0" + slot : slot;
}

}  // namespace

// Zero shows as a dash, so a row without wrong answers reads "-" rather than "0".
std::string ParentsControlV2::formatCount(int count) { return count == 0 ? "-" : Common::Utilities::itos(count); }

// Takes whole seconds and shows hours, minutes and seconds. For 3725 the hours are 1, the minutes
// 62 % 60 = 2 and the seconds 5, giving "01:02:05".
std::string ParentsControlV2::formatDuration(int seconds) {
    if (seconds == 0) return "-";
    // Whole hours, however many: a child's total over days still reads right.
    const int hours = seconds / 3600;
    // The remainder by 60 drops the minutes already counted as hours. The hours have no such
    // limit, so 360000 seconds reads "100:00:00".
    const int minutes = (seconds / 60) % 60;
    const int secs = seconds % 60;
    const std::string tmpl =
        twoDigitTemplate(hours, 0) + ":" + twoDigitTemplate(minutes, 1) + ":" + twoDigitTemplate(secs, 2);
    return Common::Utilities::format(tmpl, hours, minutes, secs);
}

// The guard keeps a record without plays from dividing by zero. The division drops the fraction:
// 100 seconds over 3 plays gives 33, shown as "00:00:33", and 2 seconds over 3 plays gives 0,
// shown as "-".
std::string ParentsControlV2::formatAverageTime(int totalSeconds, int plays) {
    if (plays <= 0) return "-";
    return formatDuration(totalSeconds / plays);
}

// Builds the table's text, one entry per row, in the order the score record returns the quizzes.
std::vector<ProgressRow> ParentsControlV2::buildProgressRows() const {
    std::vector<ProgressRow> rows;
    // The header must stay first, because createProgressRow recognises it by index 0. It is
    // present even when no quiz has been played.
    rows.push_back({"QUIZ", "Correct Attempts", "Incorrect Attempts", "Average time"});
    // Gives the reference below a lasting empty list to bind to when there is no schema.
    static const std::vector<std::string> noExclusions;
    const std::vector<std::string>& excluded = schema ? schema->excludedTitleIds : noExclusions;
    const std::string appName = Services::AppManager::get()->appName();
    auto* texts = Common::ResourceLoader::getInstance();
    for (const Quiz::QuizScoreEntry& entry : Quiz::QuizManager::getInstance()->getQuizRecords()) {
        // This id serves both as the exclusion key and as the text key, so the schema's excluded
        // list must hold full title ids, not bare quiz ids.
        const std::string titleId = Common::Utilities::format("tiletitle_{0}_{1}", appName, entry.id);
        if (std::find(excluded.begin(), excluded.end(), titleId) != excluded.end()) continue;
        std::string title = texts->getLocString(titleId);
        if (title.empty()) title = entry.id;  // a quiz without a title text still gets a readable row
        rows.push_back({title, formatCount(entry.correctAttempts), formatCount(entry.wrongAttempts),
                        formatAverageTime(entry.totalTimeSpent, entry.nQuizPlayed)});
    }
    return rows;
}

// The sprite has no image of its own: the texture rectangle gives it its size and the colour tints
// it.
cocos2d::Sprite* ParentsControlV2::createColorRect(float width, float height, const cocos2d::Color3B& color) {
    auto* rect = cocos2d::Sprite::create();
    rect->setTextureRect(cocos2d::Rect(0, 0, width, height));
    rect->setColor(color);
    return rect;
}

// Shared by the regular and the bold cell. The background goes in before the label so that the
// text is drawn over it.
div* ParentsControlV2::createCell(const std::string& text, float fontSize, bool bold, const cocos2d::Size& size,
                                  const std::string& textColor, const std::string& backgroundColor,
                                  int withBackground) {
    // The cell has its full size from the start, so a missing label leaves a blank cell and the
    // columns still line up.
    div* cell = div::create(size);
    // Any non-zero value draws the background. createProgressRow passes the row index here, so row
    // 0, the header, goes without one.
    if (withBackground != 0)
        cell->addChildInCenter(
            createColorRect(size.width, size.height, Common::Utilities::parseHexColor(backgroundColor)));
    cocos2d::Label* label = bold ? QvLabel::createBoldTextLabelWithDimensions(text, fontSize, size)
                                 : QvLabel::createTextLabelWithDimensions(text, fontSize, size);
    if (label) {
        label->setTextColor(Common::Utilities::parseHexColor4B(textColor));
        cell->addChildInCenter(label);
    } else {
        cocos2d::log("ParentsControlV2::createTableCell: no label for \"%s\"", text.c_str());
    }
    return cell;
}

div* ParentsControlV2::createTableCell(const std::string& text, const cocos2d::Size& size, const std::string& textColor,
                                       const std::string& backgroundColor, int withBackground) {
    // Regular text at size 9, used for the quiz names and the header's captions.
    return createCell(text, 9, false, size, textColor, backgroundColor, withBackground);
}

div* ParentsControlV2::createBoldTableCell(const std::string& text, const cocos2d::Size& size,
                                           const std::string& textColor, const std::string& backgroundColor,
                                           int withBackground) {
    // Bold text at size 10, used for the numbers of the played quizzes.
    return createCell(text, 10, true, size, textColor, backgroundColor, withBackground);
}

// The index alone decides the row's look: 0 is the header, and later rows alternate their name
// colour.
div* ParentsControlV2::createProgressRow(const ProgressRow& row, int index) {
    const bool header = index == 0;
    const float h = static_cast<float>(header ? tableRowHeight + HeaderRowExtra : tableRowHeight);
    const std::string numberText = header ? kNameText : kNumberText;
    // Row 1 takes kNameOdd, row 2 kNameEven, row 3 kNameOdd again. Row 0 also picks kNameEven, but
    // its background is not drawn.
    const std::string nameBackground = index % 2 == 1 ? kNameOdd : kNameEven;

    div* nameColumn = div::create(cocos2d::Size(static_cast<float>(nameColumnWidth), h));
    nameColumn->addChildInCenter(
        createTableCell(row.quiz, nameColumn->getContentSize(), kNameText, nameBackground, index));

    div* numbers = div::create(cocos2d::Size(static_cast<float>(statsWidth), h));
    numbers->setItemMargin(1, 0);
    // The divisor must match the number of cells added in the loop below.
    const cocos2d::Size cellSize(static_cast<float>(statsWidth / 3), h);
    // Same order as the captions in the header row of buildProgressRows. The pointers refer to the
    // caller's row and are used only during this call.
    const std::string* texts[3] = {&row.correct, &row.incorrect, &row.time};
    for (int c = 0; c < 3; ++c) {
        div* cell = header ? createTableCell(*texts[c], cellSize, numberText, kNumberBackgrounds[c], 0)
                           : createBoldTableCell(*texts[c], cellSize, numberText, kNumberBackgrounds[c], index);
        numbers->addChildToLeft(cell);
    }

    div* line = div::create(cocos2d::Size(static_cast<float>(tableWidth), h));
    Common::DomUtils::setSelector(line, header ? "progressHeaderRow" : "progressRow");
    line->addChildToLeft(nameColumn);
    line->addChildToLeft(numbers);
    return line;
}

cocos2d::ui::Layout* ParentsControlV2::createProgressTable() {
    auto* page = cocos2d::ui::Layout::create();
    // Without a tab widget the area is zero, so the stretching below is skipped and the page takes
    // the table's own size.
    const cocos2d::Size area = tabWidget ? tabWidget->getContentAreaSize() : cocos2d::Size::ZERO;
    page->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
    page->setBackGroundColor(Common::Utilities::parseHexColor(kPageBackground));
    page->setLayoutType(cocos2d::ui::Layout::Type::VERTICAL);

    const std::vector<ProgressRow> rows = buildProgressRows();
    std::vector<div*> nodes;
    int total = 0, headerHeight = 0, bodyHeight = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        div* node = createProgressRow(rows[i], static_cast<int>(i));
        // Heights are cut to whole units before they are summed, and the header is kept apart
        // because the body height leaves it out.
        const int h = static_cast<int>(node->getBoundingBox().size.height);
        total += h;
        if (i == 0)
            headerHeight = h;
        else
            bodyHeight += h;
        nodes.push_back(node);
    }
    // A short table is stretched to the area so the body colour fills it.
    if (area.height > static_cast<float>(total)) {
        // With an area 300 high, a header of 40 and rows adding up to 150, the total rises from
        // 190 to 300 and the body from 150 to 260. The rows keep their own heights.
        total = static_cast<int>(area.height);
        bodyHeight = static_cast<int>(area.height - static_cast<float>(headerHeight));
    }

    // The 2 extra units here and in the table's height go with the shift of -2 given to each row
    // below.
    div* body = div::create(cocos2d::Size(static_cast<float>(tableWidth), static_cast<float>(bodyHeight + 2)));
    body->setColor(Common::Utilities::parseHexColor(kBodyBackground));
    body->setOpacity(255);
    div* table = div::create(cocos2d::Size(static_cast<float>(tableWidth), static_cast<float>(total + 2)));
    Common::DomUtils::setSelector(table, "progressTable");
    // The body goes in before the rows, so that they are drawn over it.
    table->addChildToBottom(body);
    for (div* node : nodes) {
        table->addChildToTop(node);
        moveBy(node, 0, -2);
    }
    const cocos2d::Size tableSize = table->getBoundingBox().size;
    // Centring the table at half its own size puts its lower left corner on the page's origin.
    centreAt(table, cocos2d::Vec2(tableSize.width / 2, tableSize.height / 2));

    page->setContentSize(area.height > static_cast<float>(total) ? area : tableSize);
    page->addChild(table);
    return page;
}

cocos2d::ui::Layout* ParentsControlV2::createChildProgressPage() {
    auto* page = cocos2d::ui::Layout::create();
    page->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
    page->setLayoutType(cocos2d::ui::Layout::Type::VERTICAL);
    cocos2d::ui::Layout* table = createProgressTable();
    // Narrower than any content area: the tab widget widens its scrolling area to the area itself.
    const float height = static_cast<float>(static_cast<int>(table->getBoundingBox().size.height));
    // The height follows the finished table, so the table has to be built before the page is
    // sized.
    page->setContentSize(cocos2d::Size(kReportPageWidth, height));
    page->addChild(table);
    return page;
}

}  // namespace Controls
}  // namespace QvApp
