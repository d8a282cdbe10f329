#pragma once
// "设置资产编号": the number schemes of one asset code, history included. The
// scheme in use is edited in place; "变更" adds a new one, which stops every
// earlier scheme of the code in the same save. A unit's number is the prefix
// and its serial, padded with zeros to the width.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <vector>

namespace orvia::modules::assets {

class TTAC043Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC043Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The code (TAC041.BankrollNo) whose schemes the form shows, set before it is shown.
    QString BankrollNo;

    void SetFormState(uint8_t state) override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC041")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void FormShow() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    void AfterBillSaved() override;

private:
    void listSchemes();
    void prefixChanged();
    void widthChanged();
    void startChanged();
    void currentChanged();
    bool entering() const;
    // "提示" with the text, no icon.
    void hint(const QString& text);
    bool m_busy = false;
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::assets
