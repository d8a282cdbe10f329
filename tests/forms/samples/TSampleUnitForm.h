#pragma once
// Units of measure: a code table kept in one list, each unit a code and a
// name, the code unique. The pattern of a code-table form.

#include "framework/forms/TvqBaseInputForm.h"

namespace orvia::samples {

class TSampleUnitForm : public TvqBaseInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSampleUnitForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    void InitNewRecord() override;
    void BeforePost() override;
};

} // namespace orvia::samples
