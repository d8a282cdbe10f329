#pragma once
// "设备台帐": which customer uses what equipment, from which supplier, with
// each line's warranty. A registration is made by the operator on the
// server's day; a new line's warranty runs a year from today unless typed;
// its units, one per piece begun, are numbered by the save. The list shows
// each line's warranty period.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <functional>
#include <memory>

namespace orvia {
class TDatasetRowMark;
class TDatasetRowNum;
class TvqDialog;
} // namespace orvia

namespace orvia::modules::projects {

class TLedgerQuery;
class TLedgerSerials;
class TTBD007_XHImportForm;

class TTBD007Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBD007Form(QWidget* parent = nullptr);
    ~TTBD007Form() override;
    static TBillFormDescriptor Describe();

    // 从销货单转入: a new registration of the delivery lines chosen in the import dialog, the
    // delivery day as each line's warranty start; false when none was made.
    bool ActFromTBC003Execute();
    // "输入序列号": the listed line's serial numbers changed in their editor and written; false when
    // nothing was written.
    bool EditListedSerials();
    // Runs the serial editor (tests answer it); empty: shown modally.
    std::function<int(class TTBD007ListNumDialog&)> runSerialEditor;
    // Runs the import dialog (tests answer it); empty: shown modally.
    std::function<int(TvqDialog&)> runPicker;
    // Set by an opener that wants one new registration: it begins as the form shows, for the
    // customer given; shown as a dialog the form ends with its save or cancel.
    bool AppendOnShow = false;
    QString PresetCustomer;

    // A registration made from sales deliveries keeps what they gave: changed later, only the
    // customer, memo and dates are open.
    bool CheckRelatedBills(QStringList& kinds, QString& messages, const QString& billNo, int mode, QStringList* fieldLines) override;
    // The units of the registration entered, beside its lines, and of the listed line.
    TLedgerSerials& Serials() const { return *m_serials; }
    // The query panel's controls.
    TLedgerQuery& Query() const { return *m_query; }
    TSqlCondition GetStartCondition() const override;
    // "用户名称:" above the list: the listed customers, "All 全部" first; a choice shows only its rows.
    class QComboBox* UserFilter = nullptr;
    void RefillUserFilter();

protected:
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetFormState(uint8_t state) override;
    bool CheckBeforePost() override;
    void AfterPost() override;
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBD008"); }

private:
    bool m_shown = false;
    TTBD007_XHImportForm* m_salesPicker = nullptr;
    class TTBD007ListNumDialog* m_serialEditor = nullptr;
    std::unique_ptr<TDatasetRowNum> m_rowNumbers;
    std::unique_ptr<TDatasetRowMark> m_rowMarks;
    Event<TDataSet&>::Connection m_linePost, m_lineNew;
    std::unique_ptr<TLedgerSerials> m_serials;
    std::unique_ptr<TLedgerQuery> m_query;
    bool m_entering = false;
    void showListedSerials();
    void applyUserFilter();
    QString m_chosenUser;
};

} // namespace orvia::modules::projects
