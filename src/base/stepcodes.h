#pragma once
// The step codes of a step record, each named once; the program, its tests and
// the bank generator use these names.

#include <QStringView>

// Step codes: columns 8-11 of a step record. A rule compares the four
// characters where only that exact code counts, its first characters for a
// family, and the code's number (StepRecord::stepCodeValue) for a range.
namespace stepcode {
constexpr QStringView kClick = u"0001";             // left click on Label1, no Shift, Ctrl or Alt
constexpr QStringView kDoubleClick = u"0002";
constexpr QStringView kRightClick = u"0003";
constexpr QStringView kAnyClick = u"0004";          // any button on Label1; its jump code decides
constexpr QStringView kHover = u"0030";
constexpr QStringView kTypeAnyCase = u"0020";       // Text1, checked on every change, case ignored
constexpr QStringView kTypePassword = u"0021";      // the password box Text2
constexpr QStringView kTypeEnterOrClick = u"0022";  // confirmed with Enter or a click on Label1
constexpr QStringView kSelectText = u"0023";        // select the hint's text in Text1
constexpr QStringView kTypeEnter = u"0024";         // confirmed with Enter
constexpr QStringView kTypeExactCase = u"0025";     // Text1, checked on every change, case counts
constexpr QStringView kTypeClick = u"0026";         // confirmed with a click on Label1
constexpr QStringView kTypeMultiLine = u"0027";     // the multi-line box Text3
constexpr QStringView kTypeFormulaBar = u"0028";    // the cell or the formula bar Text4
constexpr QStringView kRibbon = u"7000";            // the first "H" answer slot
constexpr QStringView kSelfAdvancing = u"8888";     // advances by itself after a second
constexpr QStringView kLast = u"9999";              // the question is done

// Families, by their first characters.
constexpr QStringView kTypingFamily = u"002";
constexpr QStringView kBandFamily = u"004";          // + the shift digit: rubber band from Label4
constexpr QStringView kDragOntoFamily = u"005";      // + the shift digit: drag from Label4 onto Label1
constexpr QStringView kPictureDragFamily = u"80";    // 8001-8009: dragging Image5

// The number of an exact code, as stepCodeValue reads it.
constexpr int valueOf(QStringView code)
{
    int v = 0;
    for (qsizetype i = 0; i < code.size(); ++i) v = v * 10 + (code[i].unicode() - u'0');
    return v;
}

// Ranges of the code's number.
constexpr int kContextMenuFirst = 3000;      // 3000-6000: a right click opens the context menu
constexpr int kContextMenuLast = 6000;
constexpr int kMenuAlternativeLast = 6999;   // "R" + 3000-6999 at columns 86-90
constexpr int kShortMenuBase = 6000;         // "RA" + three digits: 6000 + the digits
constexpr int kKeystrokeThousands = 6;       // 6SKK: key KK with shift state S
constexpr int kButtonClickFirst = 9000;      // 9SBB: button BB with shift state S
constexpr int kButtonClickLast = 9999;
// Picture drags of Image5, by direction; 8005 is none.
constexpr int kDragLeft = 8001;
constexpr int kDragRight = 8002;
constexpr int kDragUp = 8003;
constexpr int kDragDown = 8004;
constexpr int kDragNone = 8005;
constexpr int kDragDownLeft = 8006;
constexpr int kDragDownRight = 8007;
constexpr int kDragUpLeft = 8008;
constexpr int kDragUpRight = 8009;
}  // namespace stepcode
