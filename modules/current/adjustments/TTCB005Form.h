#pragma once
// "往来调账单": one open current-account entry re-stated in parts, each with
// its own settlement party and type. A new bill starts from the entry chosen
// (its company, party, type, amount and dates mirrored, read only) with one
// part of the whole amount; a part changed leaves the rest to the next part
// added. The server holds the rule: the parts add up exactly to the entry,
// which the bill holds while it lives. "确认" makes the parts entries of
// their own and sets the entry off; "取消确认" takes them back while none of
// them is verified, paid or adjusted.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/core/Currency.h"

#include <functional>

namespace orvia::modules::current {

class TTCB005AppendQueryForm;

class TTCB005Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB005Form(QWidget* parent = nullptr);
    // The bill of that kind: "TCB005" the adjustment, "TCB005_1" the split.
    static TBillFormDescriptor Describe(const QString& kind = QStringLiteral("TCB005"));
    QString Kind() const { return Descriptor().BillKind; }

    // "新增" for the entry of that key: the master mirrors it, one part holds all of it. False (told) when
    // the entry is not open.
    bool AppendFor(const QString& caNo);
    // "确认" / "取消确认" of the current bill; false (told) when refused.
    bool Confirm(bool confirming);
    // What the current part changes: "拆分金额、往来类型、结算人" as they apply.
    QString AdjustContent();

    // "新增": the entry chosen in the choice window, a bill started for it.
    void AppendChosen();
    // Shows the choice window (tests choose in it); empty: modally.
    std::function<int(TTCB005AppendQueryForm&)> runChoice;

    TAction *actnotarize = nullptr, *actCancelnotarize = nullptr;

protected:
    TTCB005Form(TBillFormDescriptor descriptor, QWidget* parent);
    // The fields a further part takes from the part before it.
    virtual QStringList FurtherPartFields() const;
    // Whether an entry in a verification not yet settled may be taken (the server takes it out first).
    virtual bool TakesOpenVerification() const { return false; }
    QString GetKeyFieldName() const override { return QStringLiteral("AdjustBlNo"); }
    QString GetViewName() override { return QStringLiteral("VCB005"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;

private:
    Currency partsSum();
    void fillPart(TDataSet& rows);
    QString state() const;
    QString m_caNo;
    TTCB005AppendQueryForm* m_choice = nullptr;
    bool m_choosing = false;
    bool m_filling = false;
};

} // namespace orvia::modules::current
