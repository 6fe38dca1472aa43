#include "home/frmfengmian.h"

#include "base/errorhook.h"
#include "shell/frmstart.h"
#include "base/moddata.h"
#include "base/bankfiles.h"
#include "base/codes.h"

FrmFengmian::FrmFengmian(QWidget *parent) : SkinnedWindow(parent)
{
    setObjectName(QStringLiteral("FrmFengmian"));
    setAttribute(Qt::WA_DeleteOnClose);
    makeDragHandle(this);
}

void FrmFengmian::Form_Load()
{
    const QString tag = QStringLiteral("fmload");
    computeScaleFactors();
    setSizeTwips(12000, 9000);
    setWindowTitle(ModData::AppTitle);
    if (!setIconFile(bankfiles::numberedFile(ModData::DataDir, picture::kAppIcon)))
        errorhook::raise(tag, errorhook::kFileNotFound, QStringLiteral("文件未找到: l62011"));
    if (!setBackgroundPicture(bankfiles::numberedFile(ModData::DataDir, picture::kHomeBackground)))
        errorhook::raise(tag, errorhook::kFileNotFound, QStringLiteral("文件未找到: l20060"));
}

void FrmFengmian::showEvent(QShowEvent *e)
{
    SkinnedWindow::showEvent(e);
    if (!m_centred) {
        m_centred = true;
        centreOnScreen();
    }
}
