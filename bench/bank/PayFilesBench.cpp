// The bank's batch payment files of 5,000 lines, ".bpt" and ".bxt", as
// "ratio" to a plain loop that builds the same bytes from the same rows
// (each text encoded as it comes, without the cuts and checks; the area
// codes and places already known): goal <= 2x.

#include "bench/support/Interleaved.h"

#include "modules/bank/files/PayFile.h"
#include "platform/core/Gbk.h"

using namespace orvia;
using namespace orvia::modules::bank;

namespace {

// Builds payment rows in memory and times BuildPayFileText on them against a hand-written loop
// that must give the same bytes. Rows, places and the encoded purpose are prepared once, before
// the timing. Every iteration builds both texts and compares them, so a ratio is not reported for
// two different outputs.
constexpr int Lines = 5000;

std::vector<PayFileRow> rows()
{
    std::vector<PayFileRow> out;
    for (int i = 0; i < Lines; ++i) {
        PayFileRow r;
        r.billNo = QStringLiteral("YFK%1").arg(i, 8, 10, QLatin1Char('0'));
        // The remainder of 28 keeps the dates within 1 to 28 December 2026.
        r.recDt = QDate(2026, 12, 1).addDays(i % 28);
        r.openAccountBank = QStringLiteral("中国工商银行北京分行");
        r.accounts = QStringLiteral("0200001234567890123");
        r.comNm = QStringLiteral("演示公司");
        r.payeeBank = QStringLiteral("工商银行上海分行");
        // Eight fixed digits and eleven padded ones make 19. The four from position 6 are the area
        // code: with i below 5,000 they are 1000 in every row.
        r.payeeAccounts = QStringLiteral("62220210%1").arg(i, 11, 10, QLatin1Char('0'));
        r.payeeName = QStringLiteral("上海供应商%1").arg(i % 100);
        r.payeeBankKind = 1;
        r.amount = Currency::fromScaled(1000000 + i * 37);
        r.gathPayTypeNo = QStringLiteral("2");
        r.memo = QStringLiteral("十二月货款");
        out.push_back(std::move(r));
    }
    return out;
}

// The same bytes by hand: what any writer of the layout must do at least.
QByteArray plain(const std::vector<PayFileRow>& rs, bool bxt, const QByteArray& purpose)
{
    const QByteArray province = toGbk(QStringLiteral("上海市"));
    QByteArray lines;
    lines.reserve(qsizetype(rs.size()) * 256);
    int64_t total = 0;
    int seq = 1;
    // The loop also adds up the total, which the head line needs; that is why the lines are
    // collected first and the head is put before them at the end.
    for (const PayFileRow& r : rs) {
        const int64_t fen = FenOf(*r.amount);
        total += fen;
        // The sequence number starts at 1. The bxt layout has two more empty fields after it,
        // hence three bars in place of one.
        lines += "RMB|" + r.recDt.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "|2|" + QByteArray::number(seq++) + (bxt ? "|||" : "|");
        lines += toGbk(r.openAccountBank) + '|' + toGbk(r.accounts) + '|' + toGbk(r.comNm) + '|' + toGbk(r.payeeBank) + '|' + province + '|' +
                 province + '|' + toGbk(r.payeeAccounts.mid(6, 4)) + '|' + toGbk(r.payeeAccounts) + '|' + toGbk(r.payeeName) + '|' +
                 QByteArray::number(fen) + '|' + purpose + '|' + toGbk(r.memo) + "|\r\n";
    }
    // The date here must equal the day passed to BuildPayFileText, 2 January 2027, or the
    // comparison fails. The closing 81 asterisks have no line break after them.
    return "RMB|20270102|1|" + QByteArray::number(total) + '|' + QByteArray::number(qlonglong(rs.size())) + "|\r\n" + lines +
           QByteArray(81, '*');
}

void BM_PayFile(benchmark::State& state, PayFileLayout layout)
{
    const std::vector<PayFileRow> rs = rows();
    PayFilePlaces places;
    // All rows share one area code, so this sets the same key again and again to the pair that
    // plain writes as its province twice.
    for (int i = 0; i < Lines; ++i) places.byAreaNo.insert(rs[i].payeeAccounts.mid(6, 4), {QStringLiteral("上海市"), QStringLiteral("上海市")});
    const bool bxt = layout != PayFileLayout::Supplier;
    const QByteArray purpose = toGbk(bxt ? QStringLiteral("报销") : QStringLiteral("采购款"));
    bench::Interleaved timing;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QByteArray built, yard;
        const double t = timing.measure([&] { built = BuildPayFileText(rs, layout, places, QDate(2027, 1, 2)); });
        timing.yardstick([&] { yard = plain(rs, bxt, purpose); });
        // The comparison stands outside both timed calls, so its cost touches neither side.
        if (built != yard) state.SkipWithError("the file differs from the plain loop's bytes");
        bytes = built.size();
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["bytes"] = double(bytes);
}

} // namespace

BENCHMARK_CAPTURE(BM_PayFile, bpt, PayFileLayout::Supplier)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::fiveRuns);
BENCHMARK_CAPTURE(BM_PayFile, bxt, PayFileLayout::Expense)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::fiveRuns);

BENCHMARK_MAIN();
