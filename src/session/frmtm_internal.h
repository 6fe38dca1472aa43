#pragma once
// What the question panel's files share among themselves; others include
// session/frmtm.h only.

#include "base/moddata.h"

#include <QColor>
#include <QString>

namespace frmtm {

inline const QString kShowPicture = QStringLiteral("显示图片");
inline const QString kHidePicture = QStringLiteral("隐藏图片");
inline const QString kFont = QStringLiteral("宋体");
inline const QColor kBackColour{0xF0, 0xF0, 0xF0};   // &H00F0F0F0

// A question number that has a state in the session's tables.
inline bool stateInRange(int q) { return q >= 1 && q <= ModData::kMaxTm; }

}  // namespace frmtm
