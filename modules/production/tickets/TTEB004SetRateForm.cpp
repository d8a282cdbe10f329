/*
 * Lets shares be edited in an in-memory data set, Rates, that the grid shows, and sends them to
 * the server together. Prepare must run before each showing: it resets the batch controls and
 * copies the open tickets in. Values are held as fractions and turned into per cent only for
 * display and typing, through the field events. m_batched remembers which tickets the batch has
 * filled, so a later batch value may replace its own earlier one but not a share that was already
 * there.
 */
#include "modules/production/tickets/TTEB004SetRateForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/common/TProductionRule.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <cmath>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

void inform(QWidget* parent, const QString& text) { messageBox(parent, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

// A share shown as per cent ("50%"), nothing when there is none.
void asPercent(TField& f, QString& text, bool)
{
    // A stored 0.5 is shown as "50%".
    text = f.IsNull() ? QString() : (f.Value().toCurrency() * Currency::fromInt(100)).toString() + u'%';
}

// A typed per cent as a fraction rounded to two decimals; nullopt unless from 0 up to but not including 1.
std::optional<Currency> fractionOf(const QString& typed)
{
    // The sign is dropped because the cell's own text carries it when editing starts. Empty text
    // counts as 0, so clearing a cell stores a zero share and not a null.
    const QString text = typed.trimmed().remove(u'%');
    const auto percent = Currency::parse(text.isEmpty() ? QStringLiteral("0") : text);
    if (!percent || *percent < Currency()) return std::nullopt;
    // Rounded to a whole per cent before the upper bound is tested: 33.4 gives 0.33 and 99.4 gives
    // 0.99, but 99.6 becomes 100, thus 1, and is refused.
    const Currency fraction = Currency::fromDouble(std::round(percent->toDouble()) / 100.0);
    if (fraction >= Currency::fromInt(1)) return std::nullopt;
    return fraction;
}

} // namespace

TTEB004SetRateForm::TTEB004SetRateForm(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent), Actions(this, QStringLiteral("ActionList1"))
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TEB004SetRateForm"));
    setWindowTitle(QStringLiteral("在制比例确认"));
    LabelCaption()->setText(windowTitle());
    // One table drives the field definitions, the labels and the read-only flags, so a new column
    // starts here; Prepare needs it too, in its query and its list of names.
    const struct { const char* name; TFieldType type; int size; const char* label; } columns[] = {
        {"BlNo", ftWideString, 20, "随工单号"},         {"PrdCode", ftWideString, 50, "产品简称"},
        {"PrdNm", ftWideString, 500, "产品名称"},       {"Num", ftBCD, 0, "数量"},
        {"MonthCompleteRate", ftBCD, 0, "本月完工比率"}, {"ForeMonthCompleteRate", ftBCD, 0, "上月完工比率"},
        {"ShiftToBlNo", ftWideString, 20, "排产单号"},  {"StartWorkingTime", ftDateTime, 0, "开工时间"},
        {"Memo", ftWideString, 500, "备注"}};
    for (const auto& c : columns) Rates.FieldDefs().Add(field(c.name), c.type, c.size);
    Rates.CreateDataSet();
    for (const auto& c : columns) {
        Rates.FieldByName(field(c.name)).SetDisplayLabel(QString::fromUtf8(c.label));
        // Only this month's share can be typed; the other columns are locked, which Prepare has to
        // lift while loading.
        Rates.FieldByName(field(c.name)).SetReadOnly(qstrcmp(c.name, "MonthCompleteRate") != 0);
    }
    TField& rate = Rates.FieldByName(field("MonthCompleteRate"));
    m_shown = rate.OnGetText.connect(asPercent);
    m_foreShown = Rates.FieldByName(field("ForeMonthCompleteRate")).OnGetText.connect(asPercent);
    // A row's per cent becomes its fraction; one out of range keeps the value it had.
    m_typed = rate.OnSetText.connect([this](TField& f, const QString& typed) {
        if (const auto fraction = fractionOf(typed)) f.SetValue(Variant(*fraction));
        else inform(this, QStringLiteral("完工率值无效！"));
    });
    m_source.setDataSet(&Rates);

    auto* box = new QVBoxLayout(ClientArea());
    auto* batch = new QHBoxLayout;
    batch->addWidget(new QLabel(QStringLiteral("完工率"), ClientArea()));
    eCompleteRate = new QLineEdit(ClientArea());
    eCompleteRate->setObjectName(QStringLiteral("eCompleteRate"));
    // Keeps signs and letters out but not values that are too large; the range is checked in
    // TypedRate.
    eCompleteRate->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), eCompleteRate));
    batch->addWidget(eCompleteRate);
    batch->addWidget(new QLabel(QStringLiteral("%"), ClientArea()));
    checkCompleteRate = new QCheckBox(QStringLiteral("批量设置完工率"), ClientArea());
    checkCompleteRate->setObjectName(QStringLiteral("checkCompleteRate"));
    batch->addWidget(checkCompleteRate);
    batch->addStretch();
    box->addLayout(batch);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("DBGridRates"));
    m_grid->SetDataSource(&m_source);
    box->addWidget(m_grid);
    // Ticking the box applies the value at once, and from then on each keystroke does. Unticking
    // only disables the input; rows already filled keep their share.
    connect(checkCompleteRate, &QCheckBox::toggled, this, [this](bool on) {
        eCompleteRate->setEnabled(on);
        if (on) applyBatch();
    });
    // textEdited fires for the user's typing only, so the clear in Prepare does not start a batch.
    connect(eCompleteRate, &QLineEdit::textEdited, this, [this] {
        if (checkCompleteRate->isChecked()) applyBatch();
    });
    TAction* ok = Actions.addAction(field("ActOK"), QStringLiteral("确定"));
    ok->OnExecute = [this](TAction*) {
        save();
        setModalResult(mrOk);
        close();
    };
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, ok, [ok] { ok->Execute(); });
}

// The connections are emptied while Rates and its fields still exist, since members are destroyed
// only after this body.
TTEB004SetRateForm::~TTEB004SetRateForm()
{
    m_shown = {};
    m_foreShown = {};
    m_typed = {};
}

void TTEB004SetRateForm::Prepare()
{
    m_batched.clear();
    // With signals blocked, the toggled handler does not run, so the input is disabled by hand
    // below.
    checkCompleteRate->blockSignals(true);
    checkCompleteRate->setChecked(false);
    checkCompleteRate->blockSignals(false);
    eCompleteRate->clear();
    eCompleteRate->setEnabled(false);
    while (!Rates.IsEmpty()) {
        Rates.First();
        Rates.Delete();
    }
    // The month comes from the server's clock, not from that of the workstation.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).toQDateTime().date();
    // Qt shortens the day where needed, so 31 March gives the last day of February and the month
    // is always the one before.
    const QDate before = today.addMonths(-1);
    // Months are keyed as year * 100 + month: January 2000 gives 200001 for this month and 199912
    // for the last. The outer joins keep tickets that have no share stored yet; their rate arrives
    // as null.
    auto rows = bills::openRows(
        DataModule()->DBConn,
        QStringLiteral("SELECT J.BlNo, J.PrdCode, J.PrdNm, J.Num, R.CompleteRate AS MonthCompleteRate, F.CompleteRate AS ForeMonthCompleteRate, J.ShiftToBlNo, J.StartWorkingTime, J.Memo "
                       "FROM VEB004_03 J LEFT OUTER JOIN TEB006 R ON R.BlNo = J.BlNo AND R.YearMonth = :This "
                       "LEFT OUTER JOIN TEB006 F ON F.BlNo = J.BlNo AND F.YearMonth = :Fore WHERE J.CompleteTime IS NULL ORDER BY J.BlNo"),
        {{field("This"), Variant(today.year() * 100 + today.month())}, {field("Fore"), Variant(before.year() * 100 + before.month())}});
    // Must stay in the order of the selected columns, because values are copied by position.
    const char* names[] = {"BlNo", "PrdCode", "PrdNm", "Num", "MonthCompleteRate", "ForeMonthCompleteRate", "ShiftToBlNo", "StartWorkingTime", "Memo"};
    for (rows->First(); !rows->Eof(); rows->Next()) {
        Rates.Append();
        for (int i = 0; i < 9; ++i) {
            TField& f = Rates.FieldByName(field(names[i]));
            // The lock is lifted for the copy and then put back as it was, so the column the user
            // may edit stays open.
            const bool readOnly = f.ReadOnly();
            f.SetReadOnly(false);
            // Position 5 is last month's share: a missing one is loaded as 0 and shows "0%". This
            // month's stays null, which shows blank and marks the row as open to the batch.
            f.SetValue(i == 5 && rows->Fields(i).IsNull() ? Variant(Currency()) : rows->Fields(i).Value());
            f.SetReadOnly(readOnly);
        }
        Rates.Post();
    }
    Rates.First();
}

std::optional<Currency> TTEB004SetRateForm::TypedRate()
{
    const auto fraction = fractionOf(eCompleteRate->text());
    if (!fraction) inform(this, QStringLiteral("完工率值无效！"));
    return fraction;
}

// The typed value into the rows nobody typed and those the batch filled before.
void TTEB004SetRateForm::applyBatch()
{
    // An invalid value shows its message and leaves all rows as they are.
    const auto fraction = TypedRate();
    if (!fraction) return;
    for (Rates.First(); !Rates.Eof(); Rates.Next()) {
        const QString ticket = Rates.FieldByName(field("BlNo")).AsString();
        TField& rate = Rates.FieldByName(field("MonthCompleteRate"));
        // Typing 50 runs the batch twice, for "5" and then "50". A blank row first gets 0.05 and
        // is no longer null, so only its entry in m_batched lets the second pass raise it to 0.5.
        // A row loaded with 0.3 is skipped both times.
        if (!rate.IsNull() && !m_batched.contains(ticket)) continue;
        Rates.Edit();
        rate.SetValue(Variant(*fraction));
        Rates.Post();
        m_batched.insert(ticket);
    }
    Rates.First();
}

bool TTEB004SetRateForm::save()
{
    // A share still being edited in the grid is posted first; otherwise it could be missing from
    // the rows collected below.
    if (Rates.State() != dsBrowse) Rates.Post();
    QStringList rows;
    // All rows are sent, changed or not, one line each as ticket, tab, share; the share goes as a
    // fraction, 0.5 and not 50.
    for (Rates.First(); !Rates.Eof(); Rates.Next())
        rows << Rates.FieldByName(field("BlNo")).AsString().trimmed() + u'\t' + QuantityOf(Rates.FieldByName(field("MonthCompleteRate"))).toString();
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("TEB004Rates;1"), {{QStringLiteral("@Rows"), rows.join(u'\n')}});
    } catch (const std::exception&) {
        inform(this, QStringLiteral("保存失败！"));
        return false;
    }
    return true;
}

} // namespace orvia::modules::production
