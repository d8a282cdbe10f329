#pragma once
// "计量登记单": readings of meters on a business day, one line per meter. A
// new line starts from its meter's latest reading and takes the meter's
// customer, unit and price; consumption is the difference of the readings
// and income consumption times price. "设备期初" makes the bill the first
// readings of meters (no customer, start 0, nothing consumed or earned),
// "客户期初" opening readings against customers (no customer, no price).

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <QHash>

#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TDatasetX;
class TvqLookUpComboBox2;
class TTxSumFieldCalc;
} // namespace orvia

namespace orvia {
class TGridColumnAutoFit;
}

namespace orvia::modules::facilities {

class TTCG004Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCG004Form(QWidget* parent = nullptr);
    ~TTCG004Form() override;
    static TBillFormDescriptor Describe();

    QCheckBox* MeterOpeningBox() const { return m_meterOpening; }
    // Every meter's latest reading: the reading of its line with the highest ID.
    static QHash<QString, Variant> LatestReadings(TADOConnection& connection);
    QCheckBox* CustomerOpeningBox() const { return m_customerOpening; }

    // The query panel: number, company, customer and meter of a line, one of the two day ranges, maker and remark.
    struct Query {
        QLineEdit *bill = nullptr, *memo = nullptr;
        TvqLookUpComboBox2 *company = nullptr, *customer = nullptr, *meter = nullptr, *maker = nullptr;
        QRadioButton *byOperation = nullptr, *byRecording = nullptr;
        TDateEdit *operationFrom = nullptr, *operationTo = nullptr, *recordedFrom = nullptr, *recordedTo = nullptr;
    };
    const Query& QueryPanel() const { return m_query; }
    // Lists the bills of the panel's conditions; an empty text, else the refusal shown.
    QString QueryByPanel();

protected:
    TSqlCondition GetStartCondition() const override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    void LoadCurrentBill() override;
    void SetFormState(uint8_t state) override;
    void InitGridAutoFit(TGridColumnAutoFit& fit) override;
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VCG005"); }

private:
    void loadLastReadings();
    void meterChanged(TField& meter);
    // The opening mark of the boxes into the bill, on every line or the current one.
    void applyOpeningMark(bool allLines);
    void boxClicked(QCheckBox* box);

    bool m_shown = false;
    Query m_query;
    QCheckBox* m_meterOpening = nullptr;
    QCheckBox* m_customerOpening = nullptr;
    QHash<QString, Variant> m_lastReadings; // meter -> its latest reading
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::unique_ptr<TTxSumFieldCalc> m_calc;
    std::vector<Event<TField&>::Connection> m_lineLinks;
    Event<TDataSet&>::Connection m_lineInserted;
    int m_highestMark = 0;
};

} // namespace orvia::modules::facilities
