#include "framework/forms/TImportFromExcelFrmEx.h"

#include "platform/ui/Action.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvia {

TImportFromExcelFrmEx::TImportFromExcelFrmEx(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ImportFromExcelFrmEx"));
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    m_columnChoice = actions->addAction(QStringLiteral("actColumnChoice"), QStringLiteral("选择列"));
    auto* layout = new QVBoxLayout(ClientArea());
    m_summary = new QLabel(ClientArea());
    m_summary->setObjectName(QStringLiteral("labHandOver"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
}

void TImportFromExcelFrmEx::SetAppendMode(bool on)
{
    m_appendMode = on;
    m_columnChoice->setVisible(on);
}

void TImportFromExcelFrmEx::ShowHandOver()
{
    m_summary->setText(QStringLiteral("对象：%1\n导入表：%2\n主表：%3\n附加：%4")
                           .arg(QString::number(ObjectNo), ImportTableName, MasterTable, Extra));
}

void TImportFromExcelFrmEx::Imported(const Variant& value)
{
    if (AfterImport) AfterImport(value);
}

} // namespace orvia
