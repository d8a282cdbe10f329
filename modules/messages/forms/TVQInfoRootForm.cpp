#include "modules/messages/forms/TVQInfoRootForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace orvia::modules::messages {

TVQInfoRootForm::TVQInfoRootForm(QWidget* parent) : TvqDialog(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(231, 239, 248));
    setPalette(pal);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(15);
    setFont(f);
}

TADOConnection& TVQInfoRootForm::connection() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) throw Exception(QStringLiteral("没有数据连接。"));
    return dm->DBConn;
}

void TVQInfoRootForm::FormShow()
{
    // Memos take whatever input method the operator has on.
    for (QWidget* memo : findChildren<QPlainTextEdit*>()) memo->setAttribute(Qt::WA_InputMethodEnabled, true);
    for (QWidget* memo : findChildren<QTextEdit*>()) memo->setAttribute(Qt::WA_InputMethodEnabled, true);
    TvqDialog::FormShow();
}

std::function<int(TvqRootForm&)>& TVQInfoRootForm::ModalRunner()
{
    static std::function<int(TvqRootForm&)> runner;
    return runner;
}

int TVQInfoRootForm::RunModal(TvqRootForm& form) { return ModalRunner() ? ModalRunner()(form) : form.ShowModal(); }

} // namespace orvia::modules::messages
