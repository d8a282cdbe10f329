#pragma once
// "资产处置": a company's disposal of asset units on a day, one row per unit
// with its net value at that day (read from the server's asset figures when
// the unit is put on the bill) and the amount it was disposed of for, which
// starts at the net value.
// "设备处置" (TTCD014_1Form) is the same bill over pieces of equipment: a row
// names the piece and the amount it was disposed of for, which starts at the
// piece's share of its registration row.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::assets {

class TTCD014Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD014Form(QWidget* parent = nullptr);
    ~TTCD014Form() override;
    static TBillFormDescriptor Describe(const QString& kind = QStringLiteral("TCD014"));
    TSqlCondition GetStartCondition() const override;

protected:
    TTCD014Form(const TBillFormDescriptor& descriptor, const QString& caption, QWidget* parent);
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool entering() const;
    // The unit typed on the row: its name, its net value at the disposal day and that as the amount.
    virtual void unitChanged();
    bool m_busy = false;

private:
    QLineEdit* m_qBlNo = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::vector<Event<TField&>::Connection> m_rowLinks;
};

class TTCD014_1Form : public TTCD014Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD014_1Form(QWidget* parent = nullptr);

protected:
    // The piece typed on the row: its name and its amount.
    void unitChanged() override;
};

} // namespace orvia::modules::assets
