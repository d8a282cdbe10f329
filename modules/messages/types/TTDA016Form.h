#pragma once
// "消息类型编码设置": the message types. A type's name and short name are its
// own; a type a message names is neither deleted nor stopped.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;

namespace orvia::modules::messages {

class TTDA016Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDA016Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit *QTypeNo = nullptr, *QTypeName = nullptr, *QTypeCode = nullptr;
    TSqlCondition GetQueryCondition() const override;
    // Whether no message names the current type (asked of the server).
    bool IsTypeDeletable();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("InfoTypeNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TDA016")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    bool FormDeleteBefore() override;

public:
    void SetStopUse() override;
};

} // namespace orvia::modules::messages
