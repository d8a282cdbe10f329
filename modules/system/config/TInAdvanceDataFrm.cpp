/*
 * Lists the prepared schemes of one bill kind from TAS111 and has the server procedure
 * ApplyPresetScheme apply the current one. LoadSchemes has to run first: it keeps the bill kind in
 * m_kind and fills the list that ApplyCurrent reads its scheme number from. After a successful run
 * the user is asked, and OK starts OnReLogin.
 */
#include "modules/system/config/TInAdvanceDataFrm.h"

#include "modules/system/config/CloseDialog.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "modules/system/config/MainWindowReLogin.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

TInAdvanceDataFrm::TInAdvanceDataFrm(QWidget* parent) : TvqDialog(parent)
{
    OnReLogin = [this] { RunMainWindowReLogin(*this); };
    setObjectName(QStringLiteral("InAdvanceDataFrm"));
    setCaption(QStringLiteral("预置行业科目"));
    resize(420, 320);
    auto* layout = new QVBoxLayout(ClientArea());
    gridSchemes = new TDBGrid(ClientArea());
    gridSchemes->setObjectName(QStringLiteral("gridSchemes"));
    layout->addWidget(gridSchemes);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(btnOK, &QPushButton::clicked, this, [this] { ApplyCurrent(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { CloseDialog(*this); });
    Initialize();
}

void TInAdvanceDataFrm::LoadSchemes(const QString& billKind)
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    m_kind = billKind.trimmed();
    // The data set is reused, so a second call for another bill kind closes the old result before
    // the new statement is set.
    m_schemes.Close();
    m_schemes.SetConnection(&dm->DBConn);
    m_schemes.SetCommandText(QStringLiteral("SELECT ID, PrePareProjNo, PrepareProjName, EditionName, RelevancyDataTableList, "
                                            "OutMark FROM TAS111 WHERE RelevancyBlKindNo = %1 ORDER BY PrePareProjNo")
                                 .arg(sql::quotedLiteral(m_kind)));
    m_schemes.Open();
    gridSchemes->SetDataSet(&m_schemes);
    for (int i = 0; i < gridSchemes->Columns().Count(); ++i) {
        TColumn& c = gridSchemes->Columns()[i];
        // Just EditionName is shown. The other fields stay in the data set, and ApplyCurrent takes
        // the hidden PrePareProjNo from it.
        c.SetVisible(c.FieldName() == u"EditionName");
        if (c.Visible()) {
            c.SetTitle(QStringLiteral("方案"));
            c.SetWidth(360);
        }
    }
}

bool TInAdvanceDataFrm::ApplyCurrent()
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    // Without a loaded list, or with an empty one, the number stays empty and the user gets a
    // message instead of a server call.
    const QString number = m_schemes.Active() && !m_schemes.IsEmpty()
                               ? m_schemes.FieldByName(QStringLiteral("PrePareProjNo")).AsString().trimmed()
                               : QString();
    if (number.isEmpty()) {
        MessageBox(this, GetPhrase(7642), GetPhrase(7008), MB_OK);
        return false;
    }
    try {
        bills::callProcedure(dm->DBConn, QStringLiteral("ApplyPresetScheme"),
                             {{QStringLiteral("@BlKindNo"), m_kind}, {QStringLiteral("@PrePareProjNo"), number}});
    } catch (const std::exception& e) {
        MessageBox(this, GetPhrase(7621) + u'\n' + QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return false;
    }
    // The scheme is already applied here, so the result is true whether or not the user agrees to
    // the new login.
    if (MessageBox(this, GetPhrase(7633), GetPhrase(7008), MB_OKCANCEL) == IDOK && OnReLogin) OnReLogin();
    return true;
}

} // namespace orvia::modules::system
