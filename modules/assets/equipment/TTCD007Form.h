#pragma once
// "设备领用单" and "设备还入单": the pieces of equipment handed to an
// employee of a company, or handed back by them, one piece per row typed by
// its system number. Both kinds share one master and one row table.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::assets {

class TTCD007Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD007Form(QWidget* parent = nullptr);
    ~TTCD007Form() override;
    static TBillFormDescriptor Describe(const QString& kind = QStringLiteral("TCD007"));
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    TSqlCondition GetStartCondition() const override;

protected:
    TTCD007Form(const TBillFormDescriptor& descriptor, const QString& caption, QWidget* parent);
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    QLineEdit* m_qBlNo = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
};

class TTCD007_2Form : public TTCD007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD007_2Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::assets
