/*
 * Judges whether a detail row of a bill would push a depot's stock of its product below zero.
 * CheckRowStock works out how much the row changes the stock, picks a balance rule by the bill
 * kind and shows a message if the mode allows it. CheckBillStock runs it with mode 3 over the rows
 * until one is short. The set of modes that show messages is shared by all instances and is loaded
 * when a row check finds it empty.
 */
#include "framework/data/bills/TStockCheck.h"

#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "platform/core/FloatFormat.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"

#include <cmath>
#include <optional>

namespace orvia {

TStockCheck::TStockCheck(FillDetailStockFn fillDetailStock, ShowMsgFn showMsg, TCodeTableDispatch* codeTables)
    : m_fillDetailStock(std::move(fillDetailStock)), m_showMsg(std::move(showMsg)), m_codeTables(codeTables)
{
}

std::atomic<uint8_t> TStockCheck::s_stockMessageModes{0};

void TStockCheck::LoadStockMessageModes()
{
    // Bits 1 to 3 give 14. With the switch at 0 the set becomes bit 0 alone, value 1, which mutes
    // modes 1 to 3 yet stays distinct from 0, the mark of a set not loaded yet.
    uint8_t modes = (1u << 1) | (1u << 2) | (1u << 3);
    const QVariant v = Settings::instance().value(u"\\Software\\Karvo\\StorMesBoxType\\", u"IfMesBox");
    bool ok = false;
    if (v.isValid() && v.toInt(&ok) == 0 && ok) modes = 1u << 0;
    s_stockMessageModes.store(modes);
}

bool TStockCheck::CheckRowStock(TDataSet& Master, TDataSet& Detail, uint8_t Mode, const QString& QuantityField,
                                const QString& BillKind) const
{
    // Without a routine that reads the depot's stock there is nothing to judge
    // a row against: every outgoing row would look short of stock 0.
    if (!m_fillDetailStock) return false;
    TField& qty = Detail.FieldByName(QuantityField);
    const Variant old = qty.OldValue();
    // Only the change against the old quantity counts: 10 raised to 12 takes 2, so a stock of 1
    // leaves balance -1.
    double taken = old.isNull() ? qty.AsFloat() : qty.AsFloat() - old.toDouble();
    // A quantity of exactly 0 on a row that names a product is judged as 1, so an outgoing row
    // fails when the depot holds none.
    if (!qty.IsNull() && qty.AsFloat() == 0) {
        TField* prd = Detail.FindField(QStringLiteral("PrdWithinNo"));
        if (prd && !prd->IsNull() && !prd->AsString().isEmpty()) taken = 1;
    }
    if (s_stockMessageModes.load() == 0) LoadStockMessageModes();

    auto stockOf = [&](const char* depotField) {
        return m_fillDetailStock(Master, Detail, QString::fromLatin1(depotField));
    };
    auto kindIn = [&BillKind](std::initializer_list<const char*> kinds) {
        for (const char* k : kinds)
            if (BillKind == QLatin1String(k)) return true;
        return false;
    };
    // Stays empty when no rule fits the kind, and the row then passes, as it does with a balance
    // of 0.
    std::optional<double> balance;
    bool outDepot = false;
    bool silent = false;
    // The kinds tested after this block are reached only when the master has no ShiftToBN field.
    if (TField* shiftTo = Master.FindField(QStringLiteral("ShiftToBN"))) {
        const bool unshifted = shiftTo->IsNull();
        if (BillKind == QLatin1String("TBC003")) {
            const QString from = Master.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString();
            if (from != QLatin1String("TBC009") && from != QLatin1String("TBC009_3")) balance = stockOf("DepotNo") - taken;
        } else if (unshifted && kindIn({"TBC001_2", "TBC009", "TBC009_3", "TBC009_5", "TBC005_2"})) {
            balance = stockOf("DepotNo") - taken;
        } else if (unshifted && kindIn({"TBC001", "TBC003_2", "TBC005", "TBC009_4", "TBC009_2"})) {
            // A row here adds to the stock, so lowering it can run short: 10 cut to 6 gives taken
            // -4, and a stock of 3 ends at -1.
            balance = stockOf("DepotNo") + taken;
        } else if (!unshifted && kindIn({"TBC001_2", "TBC005_2", "TBC009"})) {
            balance = stockOf("DepotNo") - taken;
        } else if (BillKind == QLatin1String("TBC003_3")) {
            balance = stockOf("DepotNo") - taken;
        }
    } else if (BillKind == QLatin1String("TBC007")) {
        balance = stockOf("outDepotNo") - taken;
        outDepot = true;
    } else if (BillKind == QLatin1String("TBC011")) {
        // The adjustment goes by AdjNum as it stands, not by the change in taken: TJ takes off, TZ
        // adds, another type leaves the balance empty.
        const QString adj = Detail.FieldByName(QStringLiteral("AdjTypeNo")).AsString();
        const double num = Detail.FieldByName(QStringLiteral("AdjNum")).AsFloat();
        if (adj == QLatin1String("TJ")) balance = stockOf("DepotNo") - num;
        else if (adj == QLatin1String("TZ")) balance = stockOf("DepotNo") + num;
    } else if (BillKind == QLatin1String("TBC028")) {
        balance = stockOf("DepotNo") - taken;
        silent = true;
    } else if (BillKind == QLatin1String("TEC001")) {
        balance = stockOf("DepotNo") - taken;
    }
    if (!balance || *balance >= 0) return false;
    if (silent) return true;

    QString product = Detail.FieldByName(QStringLiteral("PrdWithinNo")).AsString();
    if (TCustomADODataSet* products = m_codeTables ? m_codeTables->FindCachedDataSet(QStringLiteral("TAF068")) : nullptr) {
        if (products->Locate(QStringLiteral("ID"), Variant(product)))
            product = products->FieldByName(QStringLiteral("Name")).AsString();
    }
    if (Mode < 8 && (s_stockMessageModes.load() & (1u << Mode)) && m_showMsg) {
        const QString shortage = formatGeneralFloat(std::fabs(*balance));
        m_showMsg((outDepot ? QStringLiteral("调出仓库中商品\"%1\"存量比开单量少%2，请检查！")
                          : QStringLiteral("商品\"%1\"存量比开单量少%2，请检查！"))
                    .arg(product, shortage));
    }
    return true;
}

void TStockCheck::CheckBillStock(TDataSet& Master, TDataSet& Detail, const QString& QuantityField,
                                 const QString& BillKind) const
{
    Detail.DisableControls();
    // Runs on every way out, an exception included, so the controls do not stay disabled.
    struct Restore {
        TDataSet& ds;
        ~Restore() { ds.EnableControls(); }
    } restore{Detail};
    auto quiet = Detail.AfterScroll.suspend();
    for (Detail.First(); !Detail.Eof(); Detail.Next()) {
        if (CheckRowStock(Master, Detail, 3, QuantityField, BillKind)) {
            Detail.Last();
            break;
        }
    }
}

} // namespace orvia
