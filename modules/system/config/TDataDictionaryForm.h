#pragma once
// "数据字典维护": the Chinese names of the columns of the views a module form
// reads (TAS005). The opener hands over the views; new rows choose one of them.

#include "framework/forms/TvqBaseInputForm.h"

namespace orvia {
class TDBComboBox;
}

namespace orvia::modules::system {

class TDataDictionaryForm : public TvqBaseInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDataDictionaryForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The views (a comma list); lists their rows, none for an empty list.
    Q_INVOKABLE void SetViews(const QString& views);
    void SetFormState(uint8_t state) override;
    QString GetDefaultCondition() const override;

    TDBComboBox* cbViewName = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;

private:
    QStringList m_views;
};

} // namespace orvia::modules::system
