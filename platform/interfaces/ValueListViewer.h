#pragma once
// What a list of caption = value rows offers to code that fills it without
// knowing the widget (the data module shows the fields of a form's current
// row this way). TValueListEditor is the widget that implements it.

#include <QString>

namespace orvia {

class IValueListViewer {
public:
    virtual ~IValueListViewer() = default;
    // Between these the rows change without being drawn; the calls nest.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Clear() = 0;
    virtual void AppendRow(const QString& key, const QString& value) = 0;
};

} // namespace orvia
