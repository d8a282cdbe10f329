/*
 * Builds the shared frame of the condition set-up windows: a note, the two-list box and the OK
 * button, with one permission test used by the box and by derived windows. Derived windows fill
 * SetupItems, connect BtnOK themselves and store their list through saveColumn.
 */
#include "framework/forms/reports/TConditionSettingForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/query/TFrameSelectVisibleBox.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TConditionSettingForm::TConditionSettingForm(const QString& caption, const QString& note, QWidget* parent) : TvqDialog(parent)
{
    setCaption(caption);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(note, ClientArea()));
    ConFrameBox = new TFrameSelectVisibleBox(ClientArea());
    ConFrameBox->setObjectName(QStringLiteral("ConFrameBox"));
    ConFrameBox->Label1->setText(QStringLiteral("备选:"));
    ConFrameBox->Label2->setText(QStringLiteral("已选:"));
    ConFrameBox->MayChange = [this] { return mayChange(); };
    layout->addWidget(ConFrameBox, 1);
    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    resize(480, 360);
}

void TConditionSettingForm::FormShow()
{
    TvqDialog::FormShow();
    // Decided when the window shows, because the opener sets CanConfigure after construction.
    BtnOK->setVisible(CanConfigure);
}

bool TConditionSettingForm::mayChange()
{
    if (!CanConfigure)
        ShowMessage(GetPhrase(1161), 0);
    return CanConfigure;
}

void TConditionSettingForm::saveColumn(const QString& column, const QString& list)
{
    // Without a data module nothing is stored and the caller is not told.
    TvqDM* dm = DataModule();
    if (!dm)
        return;
    // The procedure gets the column's name as a parameter, so one call serves each kind of list.
    bills::callProcedure(dm->DBConn, QStringLiteral("SaveObjectIndividuation;1"),
                         {{QStringLiteral("@ObjectNo"), ObjectNo}, {QStringLiteral("@ColumnName"), column}, {QStringLiteral("@Text"), list}});
}

} // namespace orvia
