#pragma once
// "设备编码设置": the equipment side of the asset and equipment codes. It lists
// every code marked as equipment, adds and keeps codes that are equipment
// only (never depreciated), and leaves a code that is an asset as well to the
// asset code form. Ticked codes move to another type (or to 待分类).

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

class QCheckBox;
class QDialog;
class QComboBox;
class QLineEdit;

namespace orvia::modules::assets {

class TTAD040_1Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD040_1Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit *QName = nullptr, *QCode = nullptr;
    QComboBox *QEquipmentMark = nullptr, *QBankrollMark = nullptr;
    // "显示资产": unticked, codes that are assets as well are left out of the list.
    QCheckBox* chkBankroll = nullptr;
    TSqlCondition GetQueryCondition() const override;
    void SetStartUse() override;
    void SetStopUse() override;
    // "类型调整": the ticked codes go under the type ("-99999" 待分类: no type) after the operator
    // confirms; false when nothing is ticked or the operator declines.
    bool ApplyTypeAdjust(const QString& typeNo, const QString& typeName);
    // Runs the type window "设备类型设置窗" (tests answer it); empty: shown modally.
    std::function<void(QDialog&)> runTypeAdjustDialog;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("EquipmentNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAD040"), QStringLiteral("TAD040_2")}; }
    bool NeedResultMark() const override { return true; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    bool FormDeleteBefore() override;
    void DoEdit() override;
    void DoAppend() override;
    void DoPost() override;

private:
    // Whether the current list row is an asset code as well; says where to change it when it is.
    bool RefuseAssetCode(const char* what);
    bool CurrentReferenced() const;
    void ShowReferenced();
    void ActSetTypeNoExecute();
};

} // namespace orvia::modules::assets
