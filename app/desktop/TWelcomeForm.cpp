/*
 * Asks the operator whether to enter the setup guide and remembers whether to ask again. ShouldAsk
 * reads the stored answer and is meant to be asked before the window is shown. Both buttons just
 * set the modal result, with the first also calling OnBuildGuide, and FormClose writes the check
 * box state for the operator.
 */
#include "app/desktop/TWelcomeForm.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {
// The read, the delete and the insert all use this type, so they must keep sharing it to meet the
// same row.
constexpr int WelcomeType = 28;
}

TWelcomeForm::TWelcomeForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("WelcomeForm"));
    setCaption(QString());
    resize(420, 170);
    auto* root = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlRoot"));
    auto* layout = new QVBoxLayout(panel);
    auto* question = new QLabel(QStringLiteral("系统还未完成实施，是否进入实施向导？"), panel);
    question->setObjectName(QStringLiteral("LabQustion"));
    question->setStyleSheet(QStringLiteral("font-size:11pt;"));
    layout->addWidget(question);
    CheckBoxShow = new QCheckBox(QStringLiteral("下次不再显示"), panel);
    CheckBoxShow->setObjectName(QStringLiteral("CheckBoxShow"));
    layout->addWidget(CheckBoxShow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("是"), panel);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnNo = new QPushButton(QStringLiteral("否"), panel);
    BtnNo->setObjectName(QStringLiteral("BtnNo"));
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnNo);
    layout->addLayout(buttons);
    root->addWidget(panel);
    connect(BtnOK, &QPushButton::clicked, this, [this] { ActInEffExecute(); });
    connect(BtnNo, &QPushButton::clicked, this, [this] { ActInSystemExecute(); });
}

QString TWelcomeForm::handlerNo() const { return DataModule()->LoginInfo.HandlerNo; }

// Only a stored "0" stops the question. An operator without a row, or with "1", is asked.
bool TWelcomeForm::ShouldAsk()
{
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE HandlerNo = :h AND IndividuationType = %1")
                                    .arg(WelcomeType),
                                {{QStringLiteral("h"), handlerNo()}});
    return rows->Eof() || rows->Fields(0).AsString().trimmed() != u"0";
}

// Both answers give mrCancel, so the caller cannot tell them apart by the result; the callback
// alone marks a yes.
void TWelcomeForm::ActInEffExecute()
{
    setModalResult(mrCancel);
    if (OnBuildGuide) OnBuildGuide();
}

void TWelcomeForm::ActInSystemExecute() { setModalResult(mrCancel); }

void TWelcomeForm::FormClose(TCloseAction& action)
{
    TvqRootForm::FormClose(action);
    // The answer is stored at every close, also after "是".
    TADOConnection& conn = DataModule()->DBConn;
    // A ticked box is stored as "0", the value ShouldAsk looks for, and an unticked one as "1".
    const bills::SqlArgs args{{QStringLiteral("h"), handlerNo()},
                              {QStringLiteral("t"), CheckBoxShow->isChecked() ? QStringLiteral("0") : QStringLiteral("1")}};
    // Delete and insert replace the row whether or not one existed. They share a transaction
    // committed after the insert, so the old answer is not given up before the new one is written.
    TADOTransaction tx(conn);
    bills::execute(conn, QStringLiteral("DELETE FROM TAS068 WHERE HandlerNo = :h AND IndividuationType = %1").arg(WelcomeType),
                   {args[0]});
    bills::execute(conn,
                   QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText) VALUES (:h, %1, :t)")
                       .arg(WelcomeType),
                   args);
    tx.commit();
}

} // namespace orvia
