/*
 * Edits the account set's own name for one preset term and stores it in two tables. SetTerms must
 * fill both fields first, because the preset text is the key by which Confirm finds the term to
 * update. Confirm writes, reloads the terms and records in ReLoginWanted whether the user wants a
 * new login; the dialog itself starts none.
 */
#include "modules/system/config/TSetIndividuationFrm.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::system {

TSetIndividuationFrm::TSetIndividuationFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SetIndividuationFrm"));
    setCaption(QStringLiteral("名称个性化设置"));
    auto* form = new QFormLayout(ClientArea());
    edtPName = new QLineEdit(ClientArea());
    edtPName->setObjectName(QStringLiteral("edtPName"));
    edtPName->setReadOnly(true);
    edtName = new QLineEdit(ClientArea());
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setMaxLength(50);
    form->addRow(QStringLiteral("预置单位类型:"), edtPName);
    form->addRow(QStringLiteral("单位类型:"), edtName);
    labNote = new QLabel(QStringLiteral("说明：\r\n    单位类型，如公司、事业单位、政府机关、医院、学校、政府、银行等。"), ClientArea());
    labNote->setObjectName(QStringLiteral("labNote"));
    labNote->setWordWrap(true);
    labNote->setFixedWidth(380);
    form->addRow(labNote);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // The dialog closes only after a successful write; otherwise it stays open with the typed
        // name.
        if (Confirm()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    Initialize();
}

void TSetIndividuationFrm::SetTerms(const QString& presetName, const QString& chosenName)
{
    edtPName->setText(presetName);
    edtName->setText(chosenName);
}

bool TSetIndividuationFrm::Confirm()
{
    TvqDM* dm = DataModule();
    // Without a data module nothing is written and no message appears.
    if (!dm) return false;
    const QString preset = edtPName->text().trimmed();
    const QString typed = edtName->text().trimmed();
    // An empty name gives the term back its preset name, and the company type with it.
    const QString name = typed.isEmpty() ? preset : typed;
    try {
        // The commit is reached only when both updates ran without an exception, so the term and
        // the settlement type GS take the new name together.
        TADOTransaction tx(dm->DBConn);
        bills::execute(dm->DBConn, QStringLiteral("UPDATE TAS186 SET IndividuationName = :Name WHERE PrepareName = :Preset"),
                       {{QStringLiteral("Name"), name}, {QStringLiteral("Preset"), preset}});
        bills::execute(dm->DBConn, QStringLiteral("UPDATE TAS021 SET SQUAREMANTYPENAME = :Name WHERE SQUAREMANTYPENO = 'GS'"),
                       {{QStringLiteral("Name"), name}});
        tx.commit();
    } catch (const std::exception& e) {
        // The transaction object has left its scope by the time this message waits for the user.
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return false;
    }
    // Read after the commit, so the reloaded terms already hold the new name. A failed write
    // returns earlier and leaves the loaded terms alone.
    LoadIndividuationNames(dm->DBConn);
    ReLoginWanted = MessageBox(this, GetPhrase(11139) + u'\n' + GetPhrase(11140), GetPhrase(7008),
                               MB_YESNO | MB_ICONINFORMATION) == IDYES;
    return true;
}

} // namespace orvia::modules::system
