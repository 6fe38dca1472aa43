#pragma once
// A test's own small bank in a temporary folder: the session's values reset,
// the program folder the temporary folder with its data folder "data", a unit
// practice at scale 1, and no picture or line of another test remembered.
// For the workspace layer and up.
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "workspace/commonfileindex.h"
#include "workspace/picturestore.h"

#include "testutil.h"

#include <QDir>

namespace testutil {

inline void useTempBank(const TempDir &tmp)
{
    ModData::resetAll();
    ModData::ScaleX = ModData::ScaleY = 1;
    ModData::AppPath = tmp.path();
    QDir().mkpath(tmp.path(QStringLiteral("data")));
    ModData::DataDir = tmp.path(QStringLiteral("data")) + QLatin1Char('/');
    ModData::SetKind = setkind::kWholeUnit;
    ModData::CommonFile = bankfiles::commonFile(ModData::DataDir);
    PictureStore::instance().clear();
    lineindex::clear();
}

}  // namespace testutil
