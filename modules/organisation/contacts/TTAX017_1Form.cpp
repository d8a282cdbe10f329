#include "modules/organisation/contacts/TTAX017_1Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/organisation/contacts/TTAX017_1_KForm.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

TTAX017_1Form::TTAX017_1Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAX017_1Form"));
    setCaption(QStringLiteral("列表模式"));
    CoolBar()->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    gridResult->SetFrozenCols(1);
    gridResult->SetDataSet(&spMessages);
    layout->addWidget(gridResult, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("记录数："), ClientArea()));
    LabelCount = new QLabel(ClientArea());
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    bar->addWidget(LabelCount);
    bar->addStretch(1);
    layout->addLayout(bar);
    connect(gridResult, &QAbstractItemView::doubleClicked, this, [this] { gridResultDblClick(); });
}

TTAX017_1Form::~TTAX017_1Form() { delete m_dialog; }

void TTAX017_1Form::FormShow()
{
    TvqStandardForm::FormShow();
    if (!spMessages.Active()) OpenList();
}

void TTAX017_1Form::FormClose(TCloseAction& action)
{
    // Closing hides the list: it stays for the next time.
    action = TCloseAction::caHide;
}

void TTAX017_1Form::OpenList(const QString& where)
{
    if (!DataModule()) return;
    spMessages.Prepare(DataModule()->DBConn, QStringLiteral("RAF074Message;1"));
    spMessages.Parameters().ParamByName(QStringLiteral("@Where")).SetValue(where);
    spMessages.Open();
    gridResult->Columns().RebuildFromFields(spMessages);
    LabelCount->setText(QString::number(spMessages.RecordCount()));
}

void TTAX017_1Form::gridResultDblClick()
{
    if (!spMessages.Active() || spMessages.IsEmpty()) return;
    if (!m_dialog) {
        m_dialog = new TTAX017_1_KForm(this);
        m_dialog->setDataModule(DataModule());
        m_dialog->Initialize();
    }
    m_dialog->OpenPerson(spMessages.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed());
    m_dialog->SetEditable(false);
    if (RunDialog)
        RunDialog(*m_dialog);
    else
        m_dialog->ShowModal();
}

} // namespace orvia::modules::organisation
