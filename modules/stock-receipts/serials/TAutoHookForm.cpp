/*
 * Ties serial numbers in TBC025 that have no stock-in line yet to lines in TBC014, one contract
 * after another. MatchContractSerials lists the contracts and hands each to matchContract, which
 * compares counts per product, pairs units with serial numbers in memory, and writes the pairs in
 * one operation scope. Its Outcome decides whether the run goes on or ends. Everything runs on the
 * window's own thread: the loops pump the event queue, so a click on the stop button can set
 * m_stopAsked in mid-run, and m_running keeps a second run from starting inside the first.
 */
#include "modules/stock-receipts/serials/TAutoHookForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/stock-receipts/common/SqlLists.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace orvia::modules::stock_receipts {

namespace {

// A serial number that no stock-in line holds yet.
const QString Unmatched = QStringLiteral("(S.OutInMark IS NULL OR COALESCE(S.BlKindNo, '') = '' OR COALESCE(S.BlNo, '') = '' OR S.RowMark IS NULL)");
// Limits the serial numbers to contracts that occur on a stock-in of kind TBC013. This text and
// Unmatched both use the alias S, so a query that includes them must name the table TBC025 S.
const QString OfContracts = QStringLiteral("S.StockContractNo IN (SELECT ContractNo FROM TBC013 WHERE BlKindNo = 'TBC013')");

// One serial number waiting for a line. The key stays the Variant that was read and goes back as
// such into the UPDATE; the product is trimmed because it is compared with the trimmed product of
// a line.
struct Serial {
    Variant id;
    QString product;
};

// One planned UPDATE: the serial row's key with the bill number, row mark, product and business
// date of the line that takes it. All of them are collected before the first write, so a mismatch
// found late in the pairing leaves the tables untouched.
struct Assignment {
    Variant id, billNo, rowMark, product, time;
};

} // namespace

// The stop button starts disabled because there is nothing to stop yet. BitBtn2Click turns the
// three buttons to their running state, and the end of a run turns them back.
TAutoHookForm::TAutoHookForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAutoHookForm"));
    setWindowTitle(QStringLiteral("自动钩稽入库商品序号"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* rows = new QFormLayout;
    m_contract = new QLineEdit(ClientArea());
    m_contract->setObjectName(QStringLiteral("edtContractNo"));
    m_contract->setReadOnly(true);
    m_bills = new QLineEdit(ClientArea());
    m_bills->setObjectName(QStringLiteral("edtBlNo"));
    m_bills->setReadOnly(true);
    rows->addRow(QStringLiteral("当前合同号"), m_contract);
    rows->addRow(QStringLiteral("当前入库单号"), m_bills);
    column->addLayout(rows);
    m_contracts = new QProgressBar(ClientArea());
    m_contracts->setObjectName(QStringLiteral("ProgressBar1"));
    m_serials = new QProgressBar(ClientArea());
    m_serials->setObjectName(QStringLiteral("ProgressBar2"));
    column->addWidget(m_contracts);
    column->addWidget(m_serials);
    column->addWidget(new QLabel(QStringLiteral("系统信息："), ClientArea()));
    m_memo = new QPlainTextEdit(ClientArea());
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    column->addWidget(m_memo);
    auto* buttons = new QHBoxLayout;
    m_run = new QPushButton(QStringLiteral("执行"), ClientArea());
    m_run->setObjectName(QStringLiteral("BitBtn2"));
    m_run->setDefault(true);
    m_stop = new QPushButton(QStringLiteral("取消"), ClientArea());
    m_stop->setObjectName(QStringLiteral("btnCancel"));
    m_stop->setEnabled(false);
    m_close = new QPushButton(QStringLiteral("关闭"), ClientArea());
    m_close->setObjectName(QStringLiteral("BitBtn1"));
    buttons->addStretch();
    buttons->addWidget(m_run);
    buttons->addWidget(m_stop);
    buttons->addWidget(m_close);
    column->addLayout(buttons);
    if (panButton()) panButton()->hide();
    connect(m_run, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(m_stop, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
    resize(520, 420);
}

// Returns only when the run is over, since the matching is called directly. The close button is
// disabled meanwhile, and the memo of the previous run is emptied here, not at its end, so its
// messages stay readable until the next start.
void TAutoHookForm::BitBtn2Click()
{
    // One run at a time.
    if (m_running) return;
    m_run->setEnabled(false);
    m_close->setEnabled(false);
    m_stop->setEnabled(true);
    m_memo->clear();
    MatchContractSerials();
}

// Only leaves a request. It is reached while matchContract pumps events, and the flag is read
// right after that, before a further unit is paired. It is not read once the pairing is complete,
// so a contract whose writes have begun is finished.
void TAutoHookForm::btnCancelClick()
{
    m_stop->setEnabled(false);
    m_stopAsked = true;
}

// Back to idle after a stop or when nothing was found to match. The memo is left alone so that the
// reasons for the stop can still be read.
void TAutoHookForm::ResetMatchingState()
{
    m_contract->clear();
    m_bills->clear();
    m_contracts->setValue(0);
    m_serials->setValue(0);
    m_run->setEnabled(true);
    m_close->setEnabled(true);
    m_stop->setEnabled(false);
    m_running = false;
}

// Serves the messages alone. An unknown product, or a missing data module, gives an empty name,
// which shortens the message but does not affect the matching.
QString TAutoHookForm::LookupProductName(const QString& product)
{
    if (!DataModule()) return {};
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PrdWithinNo, PrdNm FROM TAF068 WHERE PrdWithinNo = :Prd"),
                                {{QStringLiteral("Prd"), product}});
    return rows->IsEmpty() ? QString() : rows->FieldByName(QStringLiteral("PrdNm")).AsString().trimmed();
}

// The number in front of the line counts the messages of the whole run, not of one contract. The
// No button is the default, so pressing Enter ends the run; going on takes a deliberate Yes.
TAutoHookForm::Outcome TAutoHookForm::differs(const QString& line, const QString& question)
{
    ++m_messages;
    m_memo->appendPlainText(QStringLiteral("%1、 %2").arg(m_messages).arg(line));
    return MessageBox(this, question, QStringLiteral("错误"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES ? Outcome::Skipped
                                                                                                              : Outcome::Stopped;
}

// The list of contracts is read once at the start. A contract whose serial numbers are recorded
// during the run waits for the next run.
void TAutoHookForm::MatchContractSerials()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Set before the first query, because the events pumped later could otherwise let a second run
    // in. The stop request and the message counter belong to one run and are reset with it.
    m_running = true;
    m_stopAsked = false;
    m_messages = 0;
    auto contracts = bills::openRows(dm->DBConn, QStringLiteral("SELECT DISTINCT S.StockContractNo FROM TBC025 S WHERE %1 AND %2 AND "
                                                                "COALESCE(S.StockContractNo, '') <> '' ORDER BY S.StockContractNo")
                                                     .arg(OfContracts, Unmatched));
    if (contracts->IsEmpty()) {
        ResetMatchingState();
        MessageBox(this, QStringLiteral("没有可以钩稽的入库单记录！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The numbers are copied out of the dataset first, which also gives the count that the upper
    // progress bar needs as its maximum.
    QStringList list;
    for (contracts->First(); !contracts->Eof(); contracts->Next()) list << contracts->Fields(0).AsString().trimmed();
    m_contracts->setMaximum(int(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        m_contracts->setValue(i + 1);
        m_contract->setText(list[i]);
        // Skipped is the starting value so that a contract that ends in an exception is passed
        // over and does not count as a request to stop.
        Outcome outcome = Outcome::Skipped;
        try {
            outcome = matchContract(list[i]);
        } catch (const std::exception& e) {
            // That contract stays as it was; the run goes on with the next.
            ++m_messages;
            m_memo->appendPlainText(QStringLiteral("%1、 合同号%2 %3").arg(m_messages).arg(list[i], QString::fromUtf8(e.what())));
        }
        if (outcome == Outcome::Stopped) {
            ResetMatchingState();
            return;
        }
    }
    // These lines do not use ResetMatchingState, because the upper bar is to stay full while the
    // closing message is shown; it goes back to zero after the message is answered.
    m_contract->clear();
    m_bills->clear();
    m_contracts->setValue(m_contracts->maximum());
    m_serials->setValue(0);
    m_run->setEnabled(true);
    m_close->setEnabled(true);
    m_stop->setEnabled(false);
    m_running = false;
    MessageBox(this, QStringLiteral("记录已钩稽完毕！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    m_contracts->setValue(0);
}

// Works in three stages: compare the totals, pair in memory, write. A return before the scope is
// opened writes nothing. With three serial numbers of one product and two lines of 2 and 1, the
// totals agree, the first line takes the two lowest IDs and the second line takes the third.
TAutoHookForm::Outcome TAutoHookForm::matchContract(const QString& contract)
{
    TADOConnection& conn = DataModule()->DBConn;
    auto stockIns = bills::openRows(conn, QStringLiteral("SELECT BlNo, ContractNo, OperationDt FROM TBC013 WHERE BlKindNo = 'TBC013' AND "
                                                         "ContractNo = :Contract ORDER BY BlNo"),
                                    {{QStringLiteral("Contract"), contract}});
    if (stockIns->IsEmpty()) return Outcome::Skipped;
    QStringList billNos;
    for (stockIns->First(); !stockIns->Eof(); stockIns->Next()) billNos << stockIns->Fields(0).AsString().trimmed();
    const QString billList = billNos.join(u',');
    m_bills->setText(billList);
    bills::SqlArgs billArgs;
    const QString inBills = ListParams(billNos, billArgs, QStringLiteral("B"));
    auto stocked = bills::openRows(conn, QStringLiteral("SELECT PrdWithinNo, SUM(Num) AS SumNum FROM TBC014 WHERE BlKindNo = 'TBC013' AND "
                                                        "BlNo IN (%1) GROUP BY PrdWithinNo").arg(inBills),
                                   billArgs);
    QCoreApplication::processEvents();
    if (m_stopAsked) return Outcome::Stopped;
    // Holds the stocked quantity per product in whole units. The sum is truncated, so 4.7 counts
    // as 4, because it is compared with a count of serial numbers.
    QMap<QString, qint64> units;
    for (stocked->First(); !stocked->Eof(); stocked->Next())
        units[stocked->Fields(0).AsString().trimmed()] = qint64(std::trunc(stocked->Fields(1).AsFloat()));
    // The comparison starts from the serial numbers, so a product that came in without any is not
    // reported as a difference.
    auto counted = bills::openRows(conn, QStringLiteral("SELECT S.PrdWithinNo, COUNT(S.PrdWithinNo) AS SumNum FROM TBC025 S WHERE %1 AND %2 "
                                                        "AND S.StockContractNo = :Contract GROUP BY S.PrdWithinNo ORDER BY S.PrdWithinNo")
                                           .arg(OfContracts, Unmatched),
                                   {{QStringLiteral("Contract"), contract}});
    QStringList agreeing;
    const QString head = QStringLiteral("合同号") + contract + QStringLiteral(" 与入库单号") + billList + QStringLiteral(" 所对应的商品");
    const QString missingHead = QStringLiteral("在与合同号") + contract + QStringLiteral(" 所对应的入库单号") + billList + QStringLiteral(" 中找不到商品 ");
    // The first difference settles the contract; the products after it are not looked at.
    for (counted->First(); !counted->Eof(); counted->Next()) {
        const QString product = counted->Fields(0).AsString().trimmed();
        const qint64 serials = counted->Fields(1).AsInteger();
        const QString name = LookupProductName(product);
        if (!units.contains(product))
            return differs(missingHead + name, missingHead + name + QStringLiteral("，是否跳到下一合同号继续执行？"));
        if (units.value(product) != serials)
            return differs(head + name + QStringLiteral("数量不一致"), head + name + QStringLiteral("数量不一致，是否跳到下一合同号继续执行？"));
        agreeing << product;
    }
    // Nothing is left to pair, for instance because another user tied the serial numbers after the
    // list of contracts was read.
    if (agreeing.isEmpty()) return Outcome::Skipped;

    // The serial numbers in product order, the stock-in lines in product, bill and line order.
    auto serialRows = bills::openRows(conn, QStringLiteral("SELECT S.ID, S.PrdWithinNo FROM TBC025 S WHERE %1 AND %2 AND S.StockContractNo = :Contract "
                                                           "ORDER BY S.PrdWithinNo, S.ID")
                                                .arg(OfContracts, Unmatched),
                                      {{QStringLiteral("Contract"), contract}});
    std::vector<Serial> serials;
    for (serialRows->First(); !serialRows->Eof(); serialRows->Next())
        serials.push_back({serialRows->Fields(0).Value(), serialRows->Fields(1).AsString().trimmed()});
    // A copy that already carries the bill parameters, so the text in inBills can be used again
    // beside the product list. The prefixes B and P keep the two sets of parameters apart.
    bills::SqlArgs lineArgs = billArgs;
    const QString inProducts = ListParams(agreeing, lineArgs, QStringLiteral("P"));
    auto lines = bills::openRows(conn, QStringLiteral("SELECT L.BlNo, L.RowMark, L.PrdWithinNo, L.Num, M.OperationDt FROM TBC014 L INNER JOIN TBC013 M "
                                                      "ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE L.BlKindNo = 'TBC013' AND "
                                                      "L.BlNo IN (%1) AND L.PrdWithinNo IN (%2) ORDER BY L.PrdWithinNo, L.BlNo, L.RowMark")
                                           .arg(inBills, inProducts),
                                   lineArgs);
    // The maximum is twice the number of serial numbers: a thirtieth is shown at once, one step
    // follows for each pair, and a fifth is added after the commit. With 30 serial numbers the
    // maximum is 60 and the bar goes from 2 to 32 to 44.
    m_serials->setMaximum(int(std::lround(2.0 * double(serials.size()))));
    m_serials->setValue(int(std::lround(m_serials->maximum() / 30.0)));
    std::vector<Assignment> assigned;
    // Both result sets are sorted by product on the server, so one index that only moves forward
    // is enough to pair them. Changing either ORDER BY would make the product test in the loop
    // fail.
    size_t next = 0;
    for (lines->First(); !lines->Eof(); lines->Next()) {
        const QString product = lines->FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        const qint64 count = qint64(std::trunc(lines->FieldByName(QStringLiteral("Num")).AsFloat()));
        for (qint64 unit = 0; unit < count; ++unit) {
            QCoreApplication::processEvents();
            if (m_stopAsked) return Outcome::Stopped;
            // The counts came from earlier queries and the rows may have changed since, so the
            // pairing checks again that a serial number is left and that it belongs to the line's
            // product. Nothing has been written at this point.
            if (next >= serials.size() || serials[next].product != product) {
                const QString name = LookupProductName(product);
                return differs(head + name + QStringLiteral("数量不一致"), head + name + QStringLiteral("数量不一致，是否跳到下一合同号继续执行？"));
            }
            assigned.push_back({serials[next].id, lines->FieldByName(QStringLiteral("BlNo")).Value(),
                                lines->FieldByName(QStringLiteral("RowMark")).Value(), product,
                                lines->FieldByName(QStringLiteral("OperationDt")).Value()});
            ++next;
            m_serials->setValue(m_serials->value() + 1);
        }
    }
    // Counts what was tied before this run, so the total expected afterwards can be handed to
    // CheckContractSerials: 4 tied earlier and 6 assigned now make 10. It has to be read before
    // the updates.
    auto before = bills::openRows(conn, QStringLiteral("SELECT COUNT(*) FROM TBC025 WHERE StockContractNo = :Contract AND OutInMark IS NOT NULL "
                                                       "AND BlKindNo = 'TBC013' AND COALESCE(BlNo, '') <> '' AND RowMark IS NOT NULL"),
                                  {{QStringLiteral("Contract"), contract}});
    const qint64 matchedBefore = before->IsEmpty() ? 0 : before->Fields(0).AsInteger();
    // Only serial numbers still unmatched are written; the server counts them before the contract commits.
    TOperationScope scope(conn, TOperation::OfBill(QStringLiteral("TBC013"), 203, billNos));
    // The UPDATE repeats the unmatched condition, so a serial number that someone else tied since
    // it was read is not overwritten.
    for (const Assignment& a : assigned)
        bills::execute(conn,
                       QStringLiteral("UPDATE TBC025 SET BlKindNo = 'TBC013', BlNo = :No, RowMark = :Row, PrdWithinNo = :Prd, OutInDepotTime = :Time, "
                                      "OutInMark = 1 WHERE ID = :ID AND (OutInMark IS NULL OR COALESCE(BlKindNo, '') = '' OR "
                                      "COALESCE(BlNo, '') = '' OR RowMark IS NULL)"),
                       {{QStringLiteral("No"), a.billNo}, {QStringLiteral("Row"), a.rowMark}, {QStringLiteral("Prd"), a.product},
                        {QStringLiteral("Time"), a.time}, {QStringLiteral("ID"), a.id}});
    bills::callProcedure(conn, QStringLiteral("CheckContractSerials;1"),
                         {{QStringLiteral("@ContractNo"), contract}, {QStringLiteral("@Matched"), int(matchedBefore + qint64(assigned.size()))}});
    // An exception before this line leaves the contract uncommitted; MatchContractSerials catches
    // it, writes its text to the memo and takes the next contract.
    scope.commit();
    m_serials->setValue(m_serials->value() + int(std::lround(m_serials->maximum() / 5.0)));
    return Outcome::Matched;
}

} // namespace orvia::modules::stock_receipts
