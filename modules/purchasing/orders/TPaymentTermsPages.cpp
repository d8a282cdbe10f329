/*
 * Runs the payment terms of a bill on two tab pages: an editable grid for the bill being entered
 * and a second grid for the bill picked in the list. A supplier change offers that supplier's pay
 * types and, while Building is set, Build turns the chosen type's steps into due dates and shares.
 * Shares are stored as fractions but held in the grids as percent figures, so loaded rows are
 * scaled once and built rows are written already scaled. SetShown switches both pages and also
 * gates SupplierChanged, Build and ShowListed.
 */
#include "modules/purchasing/orders/TPaymentTermsPages.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

// Turns stored fractions into percent figures in the rows themselves: 0.3 becomes 30 and shows as
// 30.00%. Call it once after each open, since a second call on the same rows would give 3000. Null
// shares stay null.
void ShowSharesAsPercent(TDataSet& terms)
{
    // Walking a clone keeps the cursor of terms, and so the grid's current row, where it is.
    TDataSet rows;
    rows.Clone(terms);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!rows.FieldByName(QStringLiteral("CashPointRate")).IsNull())
            rows.SettleFieldValue(QStringLiteral("CashPointRate"), Variant(rows.FieldByName(QStringLiteral("CashPointRate")).AsFloat() * 100.0));
    terms.FieldByName(QStringLiteral("CashPointRate")).SetDisplayFormat(QStringLiteral("#,##0.00%"));
    // The user sees the terms, not the keys that tie them to the order.
    for (const char* key : {"ID", "BlKindNo", "BlNo", "RowMark"})
        if (TField* f = terms.FindField(QString::fromLatin1(key))) f->SetVisible(false);
    const FieldCaption captions[] = {{"RowNo", "序号"}, {"PayCloseDt", "付款日期"}, {"CashPointRate", "付款比例"}};
    LabelUnnamedFields(terms, captions);
}

// The day and supplier callbacks are asked anew at each use, so they must return the form's
// current values. The terms dataset is held by reference and must outlive this object, which the
// form owns as its QObject parent.
TPaymentTermsPages::TPaymentTermsPages(TvqQueryInputForm& form, TADODataSet& terms, QString kind, std::function<QDate()> day,
                                       std::function<QString()> supplier)
    : QObject(&form), m_form(form), m_terms(terms), m_kind(std::move(kind)), m_day(std::move(day)), m_supplier(std::move(supplier))
{
    auto* source = new TDataSource(this);
    source->setDataSet(&m_terms);
    m_grid = AddGridPage(form.PgCtlDetail(), source, QStringLiteral("TabSheetPay"), QStringLiteral("TCB008Grid"), QStringLiteral("付款设置"), false);
    QWidget* page = m_grid->parentWidget();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("付款方式:"), page));
    m_payType = new TvqLookUpComboBox2(page);
    m_payType->setObjectName(QStringLiteral("vqDBLookUpComboBox213"));
    m_payType->setDispatchCode(QStringLiteral("TCB009"));
    row->addWidget(m_payType);
    for (const auto& [name, caption, append] : {std::tuple{"btnAppendTCB008", "新增", true}, {"btnDeleteTCB008", "删除", false}}) {
        auto* button = new QPushButton(QString::fromUtf8(caption), page);
        button->setObjectName(QString::fromLatin1(name));
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const bool adds = append;
        connect(button, &QPushButton::clicked, this, [this, adds] {
            // Nothing to say when there is no row to delete or the rows are closed.
            try {
                if (!m_terms.Active()) return;
                if (adds) m_terms.Append();
                else if (!m_terms.IsEmpty()) m_terms.Delete();
            } catch (const std::exception&) {
            }
        });
        row->addWidget(button);
    }
    row->addStretch();
    // The cast relies on AddGridPage giving its page a QVBoxLayout; index 0 puts the row above the
    // grid.
    static_cast<QVBoxLayout*>(page->layout())->insertLayout(0, row);
    connect(m_payType, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (Building && (m_form.GetFormState() == FormStates::Append || m_form.GetFormState() == FormStates::Edit)) Build(false);
    });

    auto* listedSource = new TDataSource(this);
    listedSource->setDataSet(&Listed);
    m_listedGrid = AddGridPage(form.PageControl1(), listedSource, QStringLiteral("TabSheetPayView"), QStringLiteral("VCB008Grid"),
                               QStringLiteral("付款设置"), true);
    // The listed order's supplier's pay types; which one the order used is not kept.
    QWidget* listedPage = m_listedGrid->parentWidget();
    auto* listedRow = new QHBoxLayout;
    listedRow->addWidget(new QLabel(QStringLiteral("付款方式:"), listedPage));
    m_listedPayType = new TvqLookUpComboBox2(listedPage);
    m_listedPayType->setObjectName(QStringLiteral("vqDBLookUpComboBox2View"));
    m_listedPayType->setDispatchCode(QStringLiteral("TCB009"));
    listedRow->addWidget(m_listedPayType);
    listedRow->addStretch();
    static_cast<QVBoxLayout*>(listedPage->layout())->insertLayout(0, listedRow);
}

// Each page sits in just one of the two tab widgets; indexOf returns -1 in the other, and that
// pair is skipped.
void TPaymentTermsPages::SetShown(bool on)
{
    m_shown = on;
    for (QTabWidget* pages : {m_form.PgCtlDetail(), m_form.PageControl1()})
        for (QWidget* page : {m_grid->parentWidget(), m_listedGrid->parentWidget()})
            if (const int at = pages->indexOf(page); at >= 0) pages->setTabVisible(at, on);
}

// Adds one term due on the business day with a share of 0. It does not clear earlier rows, so both
// callers empty the dataset first.
void TPaymentTermsPages::AddSingleRow()
{
    m_terms.Append();
    m_terms.FieldByName(QStringLiteral("PayCloseDt")).SetValue(Variant(DateTime::fromQDate(m_day())));
    m_terms.FieldByName(QStringLiteral("CashPointRate")).SetValue(Variant(0.0));
    m_terms.Post();
}

// Limits the choice to the supplier's pay types, preselects the one with the lowest PayTypeNo and
// returns it. The result is empty when the supplier is empty or has no types, and the choice is
// then set to that empty value.
QString TPaymentTermsPages::offerPayTypes(TvqLookUpComboBox2& choice, const QString& supplier)
{
    QString first;
    if (m_form.DataModule() && !supplier.isEmpty()) {
        auto types = bills::openRows(m_form.DataModule()->DBConn,
                                     QStringLiteral("SELECT PayTypeNo FROM TCB009 WHERE CaUnitNo = :Unit ORDER BY PayTypeNo"),
                                     {{QStringLiteral("Unit"), supplier}});
        if (!types->IsEmpty()) first = types->Fields(0).AsString().trimmed();
    }
    // Setting the value must not raise VQOnChange: its handler calls Build, and SupplierChanged
    // would then build, and possibly ask, a second time.
    const QSignalBlocker quiet(&choice);
    choice.setFilter(QStringLiteral("CaUnitNo = ") + sql::quotedLiteral(supplier));
    choice.setFiltered(true);
    choice.SetValue(first);
    return first;
}

void TPaymentTermsPages::SupplierChanged()
{
    // Outside append and edit the supplier also changes when another bill is merely displayed, and
    // its terms must stay as they are.
    if (!m_shown || (m_form.GetFormState() != FormStates::Append && m_form.GetFormState() != FormStates::Edit)) return;
    const QString first = offerPayTypes(*m_payType, m_supplier());
    if (!m_terms.Active()) return;
    if (first.isEmpty()) {
        // No term of the supplier: everything falls due on the business day.
        while (!m_terms.IsEmpty()) m_terms.Delete();
        AddSingleRow();
        return;
    }
    // With Building off, only the offered types change and the existing terms are kept.
    if (Building) Build(false);
}

// Replaces all terms with the steps of the chosen pay type. With bySupplier the steps must also
// belong to the current supplier; otherwise the type number alone selects them. No type, or a type
// without steps, leaves the single fallback row.
void TPaymentTermsPages::Build(bool bySupplier)
{
    if (!m_shown || !m_terms.Active() || !m_form.DataModule()) return;
    // Existing rows are discarded only after a yes. The terms page is brought forward so the user
    // sees what would be lost; any other answer returns to the earlier page and changes nothing.
    if (!m_terms.IsEmpty()) {
        QTabWidget* pages = m_form.PgCtlDetail();
        QWidget* before = pages->currentWidget();
        pages->setCurrentWidget(m_grid->parentWidget());
        if (m_form.MessageBox(&m_form, m_form.GetPhrase(8029), m_form.GetPhrase(7008) + QStringLiteral("(8029)"), MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
            pages->setCurrentWidget(before);
            return;
        }
    }
    while (!m_terms.IsEmpty()) m_terms.Delete();
    const QString payType = m_payType->Value().trimmed();
    const QDate day = m_day();
    std::unique_ptr<TADODataSet> steps;
    if (!payType.isEmpty()) {
        const QString sql = bySupplier ? QStringLiteral("SELECT PayDayNum, CashPointRate FROM vcb009_01 WHERE CAUnitNo = :Unit AND "
                                                        "PayTypeNo = :Type ORDER BY RowNo")
                                       : QStringLiteral("SELECT PayDayNum, CashPointRate FROM vcb009_01 WHERE PayTypeNo = :Type ORDER BY RowNo");
        bills::SqlArgs args{{QStringLiteral("Type"), payType}};
        if (bySupplier) args.emplace_back(QStringLiteral("Unit"), m_supplier());
        steps = bills::openRows(m_form.DataModule()->DBConn, sql, args);
    }
    if (!steps || steps->IsEmpty()) {
        AddSingleRow();
        return;
    }
    for (steps->First(); !steps->Eof(); steps->Next()) {
        m_terms.Append();
        // The due date is the business day plus the step's day count: 30 days from 1 March gives
        // 31 March. A stored rate of 0.3 is written as 30, matching the rows scaled by
        // ShowSharesAsPercent.
        m_terms.FieldByName(QStringLiteral("PayCloseDt")).SetValue(Variant(DateTime::fromQDate(day.addDays(steps->Fields(0).AsInteger()))));
        m_terms.FieldByName(QStringLiteral("CashPointRate")).SetValue(Variant(steps->Fields(1).AsFloat() * 100.0));
        m_terms.Post();
    }
    m_terms.First();
}

// Loads the terms of the listed bill. The old rows are closed before the early return, so an empty
// bill number or hidden pages leave an empty grid, not the previous bill's terms.
void TPaymentTermsPages::ShowListed(const QString& billNo, const QString& supplier, const QDate& start)
{
    // The days' text goes with the fields it reads.
    m_listedDays = {};
    Listed.Close();
    if (!m_shown || !m_form.DataModule() || billNo.isEmpty()) return;
    offerPayTypes(*m_listedPayType, supplier);
    Listed.SetConnection(&m_form.DataModule()->DBConn);
    // Kept as a member because the text handler below reads it later, whenever a cell is drawn.
    m_listedStart = start;
    // The days column exists only with a valid start date. RowNo merely supplies a numeric column
    // to hang the text on; its value is never displayed.
    Listed.SetCommandText(QStringLiteral("SELECT TCB008.*%1 FROM TCB008 WHERE BlKindNo = :BlKindNo AND BlNo = :BlNo ORDER BY RowNo")
                              .arg(start.isValid() ? QStringLiteral(", RowNo AS days") : QString()));
    Listed.Parameters().ParamByName(QStringLiteral("BlKindNo")).SetValue(Variant(m_kind));
    Listed.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(Variant(billNo));
    Listed.Open();
    // Each open reads fractions again, so the scaling has to follow every Open.
    ShowSharesAsPercent(Listed);
    if (TField* days = Listed.FindField(QStringLiteral("days"))) {
        days->SetDisplayLabel(QStringLiteral("天数"));
        // The whole days from the settlement start to the deadline; blank without a deadline.
        m_listedDays = days->OnGetText.connect([this](TField& field, QString& text, bool) {
            const TField& deadline = field.DataSet()->FieldByName(QStringLiteral("PayCloseDt"));
            // Only the date part counts, so a time of day does not shift the result: from 1 March
            // to 31 March shows 30, and a deadline before the start shows a negative number.
            text = deadline.IsNull() ? QString() : QString::number(m_listedStart.daysTo(deadline.AsDateTime().toQDateTime().date()));
        });
    }
}

} // namespace orvia::modules::purchasing
