/*
 * Calls the stock procedure for the master's current bill: type 1 books its effect, type 2 takes
 * it off. A changed bill needs two calls in order, CalcForEdit(false) before the write and
 * CalcForEdit(true) after it.
 */
#include "framework/data/bills/TTimeCalculate.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::bills {

TTimeCalculate::TTimeCalculate(TDataSet* detail, TCustomADODataSet* master)
    : m_detail(detail), m_master(master), m_proc(std::make_unique<TADOStoredProc>())
{
    m_proc->SetProcedureName(QStringLiteral("Time_calculate;1"));
    m_proc->SetConnection(master->Connection());
}

TTimeCalculate::~TTimeCalculate() = default;

void TTimeCalculate::run(int operType, bool suspendCheck, bool enforce)
{
    TParameters& p = m_proc->Parameters();
    p.ParamByName(QStringLiteral("@BlKindNo")).SetValue(m_master->FieldByName(QStringLiteral("BlKindNo")).Value());
    p.ParamByName(QStringLiteral("@BlNo")).SetValue(m_master->FieldByName(BillNoField).Value());
    p.ParamByName(QStringLiteral("@OperType")).SetValue(operType);
    // A suspended check must not outlive the call that asked for it.
    p.ParamByName(QStringLiteral("@CheckMinStockMark")).SetValue(suspendCheck ? Variant(0) : Variant::null());
    m_proc->ExecProc();
    const Variant report = p.ParamByName(QStringLiteral("@StockMarkReport")).Value;
    // A report without text counts as consent. With enforce off even a written report is passed
    // over, as in the first step of an edit.
    if (enforce && !report.isEmpty() && !report.toString().isEmpty()) throw EDatabaseError(report.toString());
}

void TTimeCalculate::CalcForEdit(bool apply)
{
    if (apply) run(1, false, true);
    else run(2, true, false);
}

void TTimeCalculate::CalcForAppend() { run(1, false, true); }

void TTimeCalculate::CalcForDelete() { run(2, false, true); }

} // namespace orvia::bills
