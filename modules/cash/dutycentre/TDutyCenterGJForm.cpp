/*
 * Gives one centre to several receipts chosen in a caller's list. ShowDutyCenterGathering builds
 * the dialog and calls Setup, which must come before Post because it stores the list, the field
 * names and the keys that Post reads. Post first sorts the chosen rows into receipts to change and
 * bills to leave, then writes the receipts in one transaction and only after the commit copies the
 * centre into the list. The list is borrowed by pointer, so it has to outlive the dialog.
 */
#include "modules/cash/dutycentre/TDutyCenterGJForm.h"

#include "modules/cash/dutycentre/DutyCentres.h"
#include "modules/cash/receipts/TTCB001_CashRule.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace orvia::modules::cash {

namespace {

// The receipts' table and key by bill kind; the transfer bills only by their name.
struct KindTarget {
    const char* kind;
    const char* table;
    const char* key;
    const char* name;
};
// An empty table marks a kind that can't take a centre here, and its name then serves the refusal
// message. Both receipt kinds share one table and key, so they differ only in the kind passed to
// the fund check.
constexpr KindTarget Targets[] = {{"TCB001_1", "TCB001", "GathBN", ""}, {"TCB001_2", "TCB001", "GathBN", ""}, {"TCB007_1", "", "", "提现单"},
                                  {"TCB007_2", "", "", "银行转户单"},  {"TCB007_3", "", "", "现金交接单"},   {"TCB007_4", "", "", "现金缴款单"}};

const KindTarget* targetOf(const QString& kind)
{
    for (const KindTarget& t : Targets)
        if (kind.compare(QLatin1String(t.kind), Qt::CaseInsensitive) == 0) return &t;
    // Null for a kind not listed above, so the result has to be tested before use.
    return nullptr;
}

} // namespace

TDutyCenterGJForm::TDutyCenterGJForm(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent), m_dm(dataModule)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("DutyCenterGJForm"));
    setWindowTitle(QStringLiteral("责任中心归集"));
    LabelCaption()->setText(windowTitle());
    auto* rows = new QFormLayout(ClientArea());
    m_box = new TvqLookUpComboBox2(ClientArea());
    m_box->setObjectName(QStringLiteral("BoxDutyCenterNo"));
    m_box->setDispatchCode(QStringLiteral("TCB026_2"));
    rows->addRow(QStringLiteral("责任中心:"), m_box);
    QPushButton* post = AddButton(QStringLiteral("BtnPost"), QStringLiteral("确定"));
    post->setDefault(true);
    connect(post, &QPushButton::clicked, this, [this] {
        // A refused write leaves the dialog open with the reason.
        try {
            Post();
        } catch (const std::exception& e) {
            MessageBox(this, FailedOperationText(e), GetPhrase(7008), MB_OK | MB_ICONERROR);
        }
    });
    resize(320, 130);
}

bool TDutyCenterGJForm::Setup(int mode, TDataSet& list, const QString& company, const QString& companyField, const QString& kindField,
                              const QStringList& keys, const QString& keyField)
{
    m_list = &list;
    m_keyField = keyField;
    m_kindField = kindField;
    m_keys = keys;
    m_box->setFilter(QStringLiteral("ComNo = %1").arg(sql::quotedLiteral(company.trimmed())));
    m_box->setFiltered(true);
    // Proposes the company's first centre in use; the user may pick another or leave the box
    // empty.
    m_box->SetValue(FirstDutyCentre(m_dm.DBConn, company));
    if (keys.size() < 2) return true;
    // A centre serves given companies: the chosen rows are of one.
    QString first;
    bool firstSeen = false;
    for (const QString& key : keys) {
        // A key no longer in the list is passed over, here as in Post.
        if (!list.Locate(keyField, Variant(key.trimmed()))) continue;
        const TField& com = list.FieldByName(companyField);
        // The first row found sets the company the later ones are compared with: for rows of 01,
        // 01 and 02 the third one stops the setup.
        if (!firstSeen) {
            first = com.IsNull() ? QString() : com.AsString().trimmed();
            firstSeen = true;
            continue;
        }
        if (com.IsNull()) continue;
        if (com.AsString().trimmed() != first) {
            const int phrase = mode == DutyCenterModes::Receipts ? 7637 : mode == DutyCenterModes::Payments ? 7638 : 7635;
            MessageBox(this, GetPhrase(phrase), GetPhrase(7008), MB_OK);
            return false;
        }
    }
    return true;
}

bool TDutyCenterGJForm::Post()
{
    const QString centre = m_box->Value().trimmed();
    // An empty box is refused only while centres are kept. With none in the table it is accepted,
    // and the receipts get null.
    if (centre.isEmpty() && DutyCentresKept(m_dm.DBConn)) {
        MessageBox(this, GetPhrase(7636), GetPhrase(7008), MB_OK);
        return false;
    }
    if (!m_list) return false;
    TDataSet& list = *m_list;
    // Each Locate below moves the list's current row, so the place is remembered and the controls
    // and handlers are silenced first. The two suspensions are held in locals until the method
    // ends.
    const TBookmark at = list.GetBookmark();
    list.DisableControls();
    const auto quietScroll = list.AfterScroll.suspend();
    const auto quietPost = list.AfterPost.suspend();
    QString refused;
    struct Change {
        QString table, key, value, kind;
    };
    // The rows are gathered before anything is written, because the operation opened below needs
    // the numbers of all receipts to be changed.
    std::vector<Change> changes;
    for (const QString& key : m_keys) {
        if (!list.Locate(m_keyField, Variant(key.trimmed()))) continue;
        const QString kind = list.FieldByName(m_kindField).AsString().trimmed();
        const KindTarget* target = targetOf(kind);
        if (target && *target->table) {
            changes.push_back({QString::fromLatin1(target->table), QString::fromLatin1(target->key), list.FieldByName(m_keyField).AsString().trimmed(), kind});
            continue;
        }
        // Each name is added with a comma before it, and mid(1) cuts the first one off:
        // ",提现单,现金交接单" is shown as "提现单,现金交接单".
        refused += u',' + (target ? QString::fromUtf8(target->name) : QString());
    }
    bool done = false;
    try {
        if (!changes.empty()) {
            // Every chosen receipt takes the centre, or none does.
            TADOConnection& conn = m_dm.DBConn;
            TADOTransaction transaction(conn);
            if (Operation.HandleNo > 0) {
                // The numbers go into a copy. The dialog stays open after a failed write, and a
                // second "确定" would otherwise add the same numbers to the member again.
                TOperation operation = Operation;
                for (const Change& c : changes) operation.BillNos << c.value;
                OpenOperation(conn, operation);
            }
            for (const Change& c : changes) {
                // Table and key names come from the constant Targets, so they can be put into the
                // text; the centre and the receipt number go in as parameters.
                bills::execute(conn, QStringLiteral("UPDATE %1 SET DutyCenterNo = :Centre WHERE %2 = :No").arg(c.table, c.key),
                               {{QStringLiteral("Centre"), centre.isEmpty() ? Variant::null() : Variant(centre)}, {QStringLiteral("No"), Variant(c.value)}});
                // A receipt posted or of a closed fund month keeps its centre.
                if (c.table == u"TCB001") QueueFundBillCheck(conn, c.kind, c.value, ReceiptModes::Adjust);
            }
            // An exception before this point skips the loop below, so the list does not show a
            // centre that was not stored.
            transaction.commit();
            // The list rows show the new centre.
            const QString name = centre.isEmpty() ? QString() : DutyCentreName(m_dm.DBConn, centre);
            for (const Change& c : changes) {
                // Gathering left the list on another row, so each receipt is located again by its
                // key.
                if (!list.Locate(m_keyField, Variant(c.value))) continue;
                list.Edit();
                list.FieldByName(QStringLiteral("DutyCenterNo")).SetValue(centre.isEmpty() ? Variant::null() : Variant(centre));
                // The name column is optional in the caller's list; the centre's key column is
                // required.
                if (TField* shown = list.FindField(QStringLiteral("DutyCenterName"))) shown->SetValue(name.isEmpty() ? Variant::null() : Variant(name));
                list.Post();
            }
            done = true;
        }
    } catch (...) {
        // The place and the controls are restored on this path too. Without it the caller's list
        // would stay frozen after the button handler has shown the error.
        if (list.BookmarkValid(at)) list.GotoBookmark(at);
        list.EnableControls();
        throw;
    }
    if (list.BookmarkValid(at)) list.GotoBookmark(at);
    list.EnableControls();
    if (done) {
        setModalResult(mrOk);
        return true;
    }
    // Reached only when no chosen row was a receipt that could be changed, so nothing was written
    // and the dialog stays open.
    MessageBox(this, refused.mid(1) + QStringLiteral("不能设置责任中心"), GetPhrase(7008), MB_OK);
    return false;
}

bool ShowDutyCenterGathering(TvqDM& dataModule, QWidget* parent, int mode, TDataSet& list, const QStringList& keys, const QString& keyField,
                             const QString& company, const QString& companyField, const QString& kindField,
                             const std::function<int(TDutyCenterGJForm&)>& run, const TOperation& operation)
{
    TDutyCenterGJForm dialog(dataModule, parent);
    dialog.Operation = operation;
    // Setup has already told the user why, so the dialog is not shown at all.
    if (!dialog.Setup(mode, list, company, companyField, kindField, keys, keyField)) return false;
    return (run ? run(dialog) : dialog.ShowModal()) == mrOk;
}

} // namespace orvia::modules::cash
