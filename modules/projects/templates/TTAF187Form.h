#pragma once
// "文本模板": the ready texts of one kind of text, which the opener names
// (its number and name). The list holds that kind's templates; a kind has
// one template made here, so "新增" waits for an empty list; a class
// description is at most ten characters.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::projects {

class TTAF187Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF187Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    QString PresetTextNo, PresetTextName;
    // The template text of a kind, empty when it has none.
    static QString TemplateText(TADOConnection& connection, const QString& textNo, const QString& textName);
    void RefreshActionStates() override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("TAF187"); }
    QString GetKeyFieldName() const override { return QStringLiteral("FormatClsNo"); }
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;

private:
    bool m_shown = false;
};

} // namespace orvia::modules::projects
