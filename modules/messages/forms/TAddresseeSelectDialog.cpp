#include "modules/messages/forms/TAddresseeSelectDialog.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQFormRegist.h"
#include "modules/messages/forms/TAddresseeForm.h"

#include <QCheckBox>
#include <QPushButton>

namespace orvia::modules::messages {

TAddresseeSelectDialog::TAddresseeSelectDialog(QWidget* parent) : TLookupSelectDialog(parent) {}

TAddresseeSelectDialog::~TAddresseeSelectDialog() { delete m_chooser; }

TAddresseeForm& TAddresseeSelectDialog::Chooser()
{
    if (!m_chooser) {
        m_chooser = new TAddresseeForm;
        m_chooser->setDataModule(TvqDM::Instance());
        m_chooser->Reopen();
    }
    return *m_chooser;
}

void TAddresseeSelectDialog::Prepare()
{
    TInfoManList chosen;
    for (const QString& id : request.selectedIds) {
        TInfoMan m;
        m.ManNo = id.trimmed();
        chosen.push_back(m);
    }
    Chooser().IfCheckRele->show();
    Chooser().SetNewEmp->show();
    Chooser().LoadSelection(chosen, true);
}

int TAddresseeSelectDialog::exec()
{
    if (TVQInfoRootForm::RunModal(Chooser()) != mrOk) {
        setResult(Rejected);
        return Rejected;
    }
    SelectedIds.clear();
    SelectedNames.clear();
    for (const TInfoMan& m : Chooser().Result()) {
        if (SelectedIds.contains(m.ManNo)) continue;
        SelectedIds << m.ManNo;
        SelectedNames << m.ManNm;
    }
    SelectedHint = SelectedNames.join(u',');
    setResult(Accepted);
    return Accepted;
}

void RegisterAddresseeChoice() { TVQFormRegist::RegisterForm(QStringLiteral("TAF074_Info"), &TAddresseeSelectDialog::staticMetaObject); }

} // namespace orvia::modules::messages
