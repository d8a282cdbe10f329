#pragma once
// "资产编码设置": the asset codes units are registered under, with their
// numbering (prefix and serial width) and the default depreciation a
// registration copies. A code with registered units is neither deleted nor
// stopped, and keeps its prefix and method.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orvia::modules::assets {

class TTAD040Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD040Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "不提折旧：": the code is not depreciated; life, rate and method are cleared and closed.
    QCheckBox* CBoxdepreciation2 = nullptr;
    // The query panel: name and mnemonic code contain the typed texts; 设备标识 and 资产标识 全部/是/否.
    QLineEdit *QName = nullptr, *QCode = nullptr;
    QComboBox *QEquipmentMark = nullptr, *QBankrollMark = nullptr;
    TSqlCondition GetQueryCondition() const override;
    void SetFormState(uint8_t state) override;
    void SetStartUse() override;
    void SetStopUse() override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("EquipmentNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAD040")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    bool FormDeleteBefore() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    // Whether the current code has registered units; says so (phrase 7365) when it has.
    bool IsReferenced();
    void ShowDepreciation();
    void ApplyDepreciationChoice(bool noDepreciation);
    template <class F>
    void withoutChecks(F&& run);
    std::vector<Event<TField&>::Connection> m_links;
    std::vector<Event<TField&, QString&, bool>::Connection> m_texts, m_listTexts;
    std::vector<Event<TField&, const QString&>::Connection> m_setTexts;
};

} // namespace orvia::modules::assets
