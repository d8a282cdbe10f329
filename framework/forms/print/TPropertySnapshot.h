#pragma once
// An element's state as text: its properties and those of everything it holds,
// as an XML document whose root is named after the element's class (the form
// the clipboard carries too). Restoring reads the text back into the same
// element objects, so pointers to the element and its cells stay good while a
// change is undone and redone.

#include <QString>

namespace orvia::print {
class TElement;
}

namespace orvia {

class TPropertySnapshot {
public:
    static QString Of(print::TElement& element);
    // Back into the element when the text is of its class (nothing otherwise).
    // Children are restored in place while the text holds the same children;
    // otherwise they are built anew from the text.
    static void Restore(print::TElement& element, const QString& text);
    // The class the text names ("" for text that is no element).
    static QString ClassOf(const QString& text);
};

} // namespace orvia
