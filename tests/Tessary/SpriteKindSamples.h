/*
 * Holds a fixed list that pairs a kind name with a URI that can be built, so that tests and tools
 * need not invent parameters of their own. The list is made on the first call and handed out by
 * constant reference, so later callers share the same entries and cannot change them.
 * EveryKindBuildsFromThePack walks it by index beside the kind table: entry 0 must describe row 0,
 * and so on to the last. A kind added to the table therefore needs an entry here at the same
 * position, or that test fails on the length or on a name.
 */
#pragma once

// One sample URI per sprite kind, in the order of the kind table, drawn from the generated pack's
// pictures and catalogue. The kind tests build every one; the contact-sheet tool draws them all.

#include <vector>

namespace curiola::samples {

// Both members point to string literals, which live as long as the program, so an entry owns
// nothing and can be copied freely.
struct KindSample {
    // Compared character by character, letter case included, with the name in the table row of the
    // same index.
    const char* kind;
    // The part after the scheme has to repeat the name in the field above. The query may follow
    // the kind with or without a slash; the list uses both forms.
    const char* uri;
};

// Being inline, the function can sit in a header that several sources include and still have one
// definition, and with it one shared list.
inline const std::vector<KindSample>& spriteKindSamples() {
    static const std::vector<KindSample> samples = {
        {"bubble_number", "potsprite://bubble_number/?number=7&color=ff0000"},
        {"balloon_number", "potsprite://balloon_number/?number=5"},
        {"ufo_number", "potsprite://ufo_number/?number=3"},
        {"bubble_alphabet", "potsprite://bubble_alphabet/?alphabet=a"},
        {"bubble_shape", "potsprite://bubble_shape/?id=star"},
        {"balloon_alphabet", "potsprite://balloon_alphabet/?alphabet=B"},
        {"balloon_bold_alphabet", "potsprite://balloon_bold_alphabet/?alphabet=C&balloon=3&color=ff8800"},
        {"balloon_bold_number", "potsprite://balloon_bold_number/?number=4&color=3366ff"},
        {"ufo_alphabet", "potsprite://ufo_alphabet/?alphabet=D"},
        {"balloon_color", "potsprite://balloon_color/?color=red"},
        {"balloon_color2", "potsprite://balloon_color2/?color=00cc44"},
        {"bug_color", "potsprite://bug_color/?sceneId=161&color=red"},
        {"bug2_color", "potsprite://bug2_color/?color=blue"},
        {"bug3_color", "potsprite://bug3_color/?sceneId=190&color=orange"},
        {"scene", "potsprite://scene/?id=RealWorldScene_197"},
        {"symbol_math_button", "potsprite://symbol_math_button/?id=addition"},
        {"colorsprite", "potsprite://colorsprite?color=green&id=quizchrome_set1_swatch_round"},
        {"gridsprite", "potsprite://gridsprite/?nrow=2&ncolumn=3&bgcolor=ffffff&boxcolor=ff0000&h=100&w=150&padding=4"},
        {"spriteop", "potsprite://spriteop/?id=fruit_set1_apple&scale=0.8&rotate=30&color=ffcc00"},
        {"paramsprite", "potsprite://paramsprite/?id=fruit_set1_apple"},
        {"bordergrid", "potsprite://bordergrid/?nrow=3&ncolumn=4&bgcolor=000000&h=90&w=120"},
        {"rectangle", "potsprite://rectangle?h=60&w=100&color=ff66aa&opacity=255&id=fruit_set1_apple"},
        {"circlesprite", "potsprite://circlesprite/?id=fruit_set1_apple&color=3B3131&h=80&w=80"},
        {"countsprite",
         "potsprite://countsprite?bgid=quizchrome_set1_swatch_round&numid=number_set4_3&numcolor=ffffff"},
        {"rectmasksprite", "potsprite://rectmasksprite?id=fruit_set1_apple&x=10&y=10&w=36&h=30"},
        {"masksprite", "potsprite://masksprite?bgid=fruit_set1_apple&maskid=quizchrome_set1_swatch_round&color=ffffff"},
        {"woodenlogsprite", "potsprite://woodenlogsprite/?h=60&w=140&id=fruit_set1_apple&flag=true"},
        {"flowerplantsprite", "potsprite://flowerplantsprite/?color=purple"},
        {"arrowsprite", "potsprite://arrowsprite/?length=120"},
        {"numberline", "potsprite://numberline/?length=140&n=10"},
        {"panstrip", "potsprite://panstrip/?id=chrome_pan&n=3&w=140&h=40"},
        {"balancesprite", "potsprite://balancesprite/?id=chrome_pan&n=2&w=120&h=120"},
        {"card_alphabet", "potsprite://card_alphabet/?alphabet=A"},
        {"sticker_alphabet", "potsprite://sticker_alphabet/?alphabet=b"},
        {"spriteslice", "potsprite://spriteslice/?id=fruit_set1_apple&nrows=2&ncols=2&idx=3"},
        {"spriteWithText", "potsprite://spriteWithText/?text=apple&id=quizchrome_set1_rectangle_1&color=3366ff"},
        {"spriteWithColoredText",
         "potsprite://spriteWithColoredText/?text=pear&id=quizchrome_set1_rectangle_1&color=cc0000"},
        {"spriteWithTextOnly", "potsprite://spriteWithTextOnly/?text=word&color=ffee88&bgOpacity=255"},
        {"spriteWithFrame",
         "potsprite://spriteWithFrame/?frame=common/chrome/quiz/card.png&image=common/objects/fruits/apple.png"},
        {"spriteInsideBubble",
         "potsprite://spriteInsideBubble/?bubbleObjId=quizchrome_set1_bubble&spriteObjId=fruit_set1_apple"},
        {"spriteInsideSprite",
         "potsprite://"
         "spriteInsideSprite?ObjectIdOut=quizchrome_set1_rectangle_1&ObjectIdIn=fruit_set1_apple&ShadowCoreElement="
         "true"},
        {"bundlesprite",
         "potsprite://"
         "bundlesprite?bgId=quizchrome_set1_rectangle_2&boxId=quizchrome_set1_rectangle_1&imgId=fruit_set1_apple&title="
         "apple"},
        {"colorballSprite",
         "potsprite://"
         "colorballSprite?bgId=quizchrome_set1_swatch_round&title=red&foregroundId=fruit_set1_apple&bgColor=ff0000&"
         "titleFontSize=12"},
        {"jigsawsprite",
         "potsprite://"
         "jigsawsprite?bgId=quizchrome_set1_rectangle_2&maskId=quizchrome_set1_swatch_round&nRows=2&nCols=2&rowIndex=1&"
         "colIndex=0&label=7&color=000000"},
        {"ticktockclock", "potsprite://ticktockclock?hours=3&minutes=30"},
        {"alienspaceship", "potsprite://alienspaceship?color=66cc33"},
        {"fishesInBubble", "potsprite://fishesInBubble?numberOfFishes=4&face=right"},
        {"textonly", "potsprite://textonly?imageId=quizchrome_set1_rectangle_1&innerText=3:30&color=cc0000&fontSize=0"},
        {"replicatesprite", "potsprite://replicatesprite/?imageRWOId=fruit_set1_apple&nInstances=2&spacing=4"},
        {"tensAndOnesBeadSprite",
         "potsprite://"
         "tensAndOnesBeadSprite?outerImageRWOId=quizchrome_set1_bubble&innerImageRWOId=quizchrome_set1_swatch_round"},
        {"numberNamesOption", "potsprite://numberNamesOption?number=7&text=seven&color=ffffff"},
        {"J3lrectmasksprite", "potsprite://J3lrectmasksprite?id=fruit_set1_apple&x=0&y=0&w=40&h=40"},
        {"spaceship_alphabet", "potsprite://spaceship_alphabet/?alphabet=E"},
        {"spaceship_number", "potsprite://spaceship_number/?number=2&color=ffcc00"},
    };
    // The reference stays valid until the program ends, so a caller may keep it without copying
    // the entries.
    return samples;
}

}  // namespace curiola::samples
