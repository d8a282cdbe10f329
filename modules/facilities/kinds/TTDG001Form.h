#pragma once
// "设施种类设置": the kinds of facilities with their short name, name, order
// and whether their facilities have several use numbers ("包含使用号") or
// each a single one ("不含使用号"). A new kind is in use, has use numbers and
// comes last; short names and names are held by one kind each; a kind with
// a facility of two or more use numbers keeps its use numbers.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QCheckBox;
class QComboBox;

namespace orvia::modules::facilities {

class TTDG001Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDG001Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QComboBox* UseUsedNoGroup() const { return m_useNumbers; }
    QCheckBox* InUseBox() const { return m_inUse; }

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("EstablishmentKindNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TDG001")}; }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void LoadCurrentBill() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    void showUseNumbers();
    QComboBox* m_useNumbers = nullptr;
    QCheckBox* m_inUse = nullptr;
};

} // namespace orvia::modules::facilities
