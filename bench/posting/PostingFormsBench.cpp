// The sales posting window over a large account set, on SQLite and, when
// ORVIA_PG_HOST names a server, on PostgreSQL, each as "ratio" to its
// yardstick in the same run:
//
// - a voucher of 100 deliveries of five lines each in detail mode (the
//   general template and each line's product-class template) built by
//   "CreateVoucher" and saved through the voucher entry form with its bill
//   links, among 10,000 seeded deliveries (ORVIA_POSTING_BILLS for another
//   count), against inserting the same TCC001/TCC002/TCC007/TCC022 rows raw
//   in one transaction (goal <= 3x);
// - the "not yet posted" list of 100,000 deliveries, half of them posted,
//   read through the window's query, against a raw NOT EXISTS read of the
//   same view (goal <= 1.5x).

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/ledger/LedgerModule.h"
#include "modules/ledger/posting/TTCC007Form.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>

using namespace orvia;
using namespace orvia::modules::ledger;

namespace {

constexpr int LinesPerBill = 5, BillsPerVoucher = 100;

int postedBills()
{
    const int n = qEnvironmentVariableIntValue("ORVIA_POSTING_BILLS");
    return n > 0 ? n : 10000;
}

// The bills of the "not yet posted" list, half of them posted (ORVIA_POSTING_LISTED for another count).
int listedBills()
{
    const int n = qEnvironmentVariableIntValue("ORVIA_POSTING_LISTED");
    return n > 0 ? n : 100000;
}

QString billNo(int i) { return QStringLiteral("XS%1").arg(i, 7, 10, QLatin1Char('0')); }

// The delivery day of a bill: a hundred bills a day from 2025-01-01, so that a day lists one voucher's bills.
QDate dayOf(int i) { return QDate(2025, 1, 1).addDays(i / BillsPerVoucher); }

// A company, its chart, two product classes and the sales templates in detail mode; `bills` deliveries, every
// other one posted when `halfPosted`.
void prepare(bench::AccountSetWorld& w, int bills, bool halfPosted)
{
    w.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES "
                         "('BC', 'BC', '基准公司', 1, '2024-01-01 00:00:00.000')"));
    w.run(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, CACalcMark, DeptCalcMark, StartState) VALUES "
                         "('BS1122', 'B1122', '应收', '/BS1122/', 1, 0, 1), ('BS6001', 'B6001', '收入', '/BS6001/', 0, 0, 1), "
                         "('BS2221', 'B2221', '税金', '/BS2221/', 0, 0, 1), ('BS1405', 'B1405', '存货', '/BS1405/', 0, 0, 1), "
                         "('BS6401', 'B6401', '成本', '/BS6401/', 0, 0, 1)"));
    w.run(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, NoPath) VALUES ('BK1', 'BK1', '类一', '/BK1/'), ('BK2', 'BK2', '类二', '/BK2/')"));
    w.run(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, PrdClsNo) VALUES ('BP1', 'BP1', '品一', 'BK1'), ('BP2', 'BP2', '品二', 'BK2')"));
    w.run(QStringLiteral("UPDATE TAS007 SET CfgText = 'TBC001=0,TBC003=1,TBC003_4=0,ZJCZ=0,TBC028=0' WHERE CfgNo = 'TAC031'"));
    w.run(QStringLiteral("INSERT INTO TAC031 (TemplateNo, BlKindNo, BlField, FieldType) VALUES ('B1', 'TBC003', NULL, NULL), ('B2', 'TBC003', 'BK1', 4)"));
    w.run(QStringLiteral("INSERT INTO TAC032 (TemplateNo, RowMark, RowNo, JDOrientation, AcctSubjectNo, SumOrigin, UniteMark, Brief) VALUES "
                         "('B1', 1, 1, 1, 'BS1122', 'TxSum', 1, '销售'), ('B1', 2, 2, -1, 'BS6001', 'UnTxSum', 0, '销售'), "
                         "('B1', 3, 3, -1, 'BS2221', 'Tax', 0, '税金'), ('B2', 1, 1, 1, 'BS6401', 'SaleCost', 1, '成本'), "
                         "('B2', 2, 2, -1, 'BS1405', 'SaleCost', 1, '成本')"));
    w.fill(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, SquareManTypeNo, CAUnitNo, BlProcStateNo) "
                          "VALUES ('TBC003', ?, ?, ?, 'BC', 'WLDW', ?, 'REA')"),
           bills, [](int i) {
               const Variant day(DateTime::fromQDate(dayOf(i)));
               return std::vector<Variant>{Variant(billNo(i)), day, day, Variant(QStringLiteral("U%1").arg(i % 50))};
           });
    w.fill(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, TxSum, UnTxSum, Tax, SaleCost) "
                          "VALUES ('TBC003', ?, ?, ?, ?, ?, ?, ?, ?)"),
           bills * LinesPerBill, [](int i) {
               const int line = i % LinesPerBill + 1;
               return std::vector<Variant>{Variant(billNo(i / LinesPerBill)), Variant(line), Variant(line),
                                           Variant(QStringLiteral("BP%1").arg(1 + line % 2)), Variant(113 * line), Variant(100 * line),
                                           Variant(13 * line), Variant(60 * line)};
           });
    if (halfPosted)
        w.fill(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo, Sum, OutAccountTypeNo) VALUES ('999999', 'TBC003', ?, 113, '2')"), bills / 2,
               [](int i) { return std::vector<Variant>{Variant(billNo(i * 2))}; });
    if (w.direct->backend() == db::Backend::PostgreSQL) w.run(QStringLiteral("ANALYZE"));
}

std::unique_ptr<TTCC007_3Form> openWindow(bench::AccountSetWorld& w)
{
    w.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTCC007_3Form>();
    form->setDataModule(w.dm.get());
    form->resize(1100, 700);
    form->Initialize();
    form->show();
    QApplication::processEvents();
    form->ComNo->setCurrentIndex(form->ComNo->findData(QStringLiteral("BC")));
    return form;
}

// The rows a saved voucher wrote, table by table, without their identity column, to be written again raw.
struct SavedRows {
    QString table;
    QStringList columns;
    std::vector<std::vector<Variant>> rows;
};

std::vector<SavedRows> savedRows(db::Connection& c, int voucherId)
{
    std::vector<SavedRows> out;
    for (const char* table : {"TCC001", "TCC002", "TCC007", "TCC022"}) {
        SavedRows saved{QString::fromLatin1(table), {}, {}};
        const std::vector<Variant> id{table == std::string_view("TCC007") ? Variant(QString::number(voucherId)) : Variant(voucherId)};
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE VoucherID = ?").arg(saved.table);
        auto rows = c.query(c.backend() == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(sql) : sql, id);
        QList<int> kept;
        for (int i = 0; i < rows->columnCount(); ++i)
            if (rows->column(i).name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0) {
                kept << i;
                saved.columns << rows->column(i).name;
            }
        while (rows->next()) {
            std::vector<Variant> values;
            for (int i : kept) values.push_back(rows->value(i));
            saved.rows.push_back(std::move(values));
        }
        out.push_back(std::move(saved));
    }
    return out;
}

// The copy keeps clear of the saved voucher's keys: another voucher and serial number and, for the links, other bill numbers.
void insertRaw(db::Connection& c, const std::vector<SavedRows>& saved, int copyId)
{
    db::Transaction tx(c);
    for (const SavedRows& t : saved) {
        QStringList marks;
        for (int i = 0; i < t.columns.size(); ++i)
            marks << (c.backend() == db::Backend::PostgreSQL ? QStringLiteral("$%1").arg(i + 1) : QStringLiteral("?"));
        auto insert = c.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, t.columns.join(u','), marks.join(u',')));
        // PostgreSQL gives the names folded to lower case.
        const auto at = [&](const char* name) {
            for (int i = 0; i < t.columns.size(); ++i)
                if (t.columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
            return -1;
        };
        const int voucherAt = at("VoucherID"), billAt = at("BlNo"), snAt = at("VoucherSn");
        for (std::vector<Variant> values : t.rows) {
            if (voucherAt >= 0) values[voucherAt] = t.table == u"TCC007" ? Variant(QString::number(copyId)) : Variant(copyId);
            if (billAt >= 0) values[billAt] = Variant(values[billAt].toString().trimmed() + u'R');
            if (snAt >= 0) values[snAt] = Variant(copyId);
            insert->execute(values);
        }
    }
    tx.commit();
}

void BM_PostVoucher(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { registerLedgerModule(); }, backend);
    prepare(w, postedBills(), false);
    auto form = openWindow(w);
    form->runVoucherForm = [](TTCC001Form& entry) { entry.Action(QStringLiteral("actPost"))->Execute(); };
    bench::Interleaved timing;
    int day = 0, posted = 0, copyId = 900000000;
    for (auto _ : state) {
        const QDate date = dayOf(day++ * BillsPerVoucher);
        form->BeginDt->setDate(date);
        form->EndDt->setDate(date);
        form->QueryBills();
        form->SelectAll(true);
        if (form->TickedCount() != BillsPerVoucher) {
            state.SkipWithError("the day does not list a voucher's bills");
            break;
        }
        bool saved = false;
        state.SetIterationTime(timing.measure([&] { saved = form->PostVoucher(); }));
        if (!saved) {
            state.SkipWithError("the voucher was not saved");
            break;
        }
        posted += BillsPerVoucher;
        // The voucher its first bill went into.
        const QString first = QStringLiteral("SELECT VoucherID FROM TCC007 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(billNo((day - 1) * BillsPerVoucher));
        auto last = w.direct->query(first);
        const int voucherId = last->next() ? last->value(0).toString().trimmed().toInt() : 0;
        const std::vector<SavedRows> rows = savedRows(*w.direct, voucherId);
        size_t written = 0;
        for (const SavedRows& t : rows) written += t.rows.size();
        if (rows.front().rows.size() != 1 || rows[2].rows.size() != size_t(BillsPerVoucher)) {
            state.SkipWithError("the saved voucher is not read back");
            break;
        }
        state.counters["rows_per_voucher"] = double(written);
        ++copyId;
        timing.yardstick([&] { insertRaw(*w.direct, rows, copyId); });
    }
    timing.report(state);
    state.counters["bills_posted"] = double(posted);
    form.reset();
}

void BM_NotPostedList(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { registerLedgerModule(); }, backend);
    prepare(w, listedBills(), true);
    auto form = openWindow(w);
    form->BeginDt->setDate(dayOf(0));
    form->EndDt->setDate(dayOf(listedBills() - 1));
    const QString raw = QStringLiteral(
        "SELECT V.* FROM VBC003 V WHERE V.ComNo = 'BC' AND V.BlKindNo = 'TBC003' AND V.BlProcStateNo = 'REA' AND NOT EXISTS "
        "(SELECT 1 FROM TCC007 P WHERE P.BlKindNo = V.BlKindNo AND P.BlNo = V.BlNo)");
    bench::Interleaved timing;
    int listed = 0, read = 0;
    for (auto _ : state) {
        state.SetIterationTime(timing.measure([&] {
            form->QueryBills();
            listed = form->Bills.RecordCount();
        }));
        timing.yardstick([&] { read = w.rawRead(raw); });
    }
    if (listed != listedBills() / 2 || read != listedBills() / 2) {
        static std::string why;
        why = QStringLiteral("%1 bills listed, %2 read, of %3 unposted").arg(listed).arg(read).arg(listedBills() / 2).toStdString();
        state.SkipWithError(why.c_str());
    }
    timing.report(state);
    state.counters["bills_listed"] = double(listed);
    form.reset();
}

void registerBackend(db::Backend backend, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/PostVoucher/" + std::to_string(postedBills())).c_str(), BM_PostVoucher, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark((std::string(name) + "/NotPostedList").c_str(), BM_NotPostedList, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
