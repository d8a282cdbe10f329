#pragma once
// The changes of the design panel that can be taken back. Each command works
// on its panel's template; the panel records it (Execute, then onto the undo
// history), and Undo and Execute move it between the two histories. A command
// touches only elements still in the template (or held by itself): the window
// may free elements without history, and an undo may free elements that
// later commands knew.

#include <QString>
#include <memory>
#include <vector>

namespace orvia::print {
class TCellElement;
class TElement;
class TRowColTableElement;
} // namespace orvia::print

namespace orvia {

class TDesignPanel;

class TDesignCommand {
public:
    explicit TDesignCommand(TDesignPanel& panel);
    virtual ~TDesignCommand();
    TDesignCommand(const TDesignCommand&) = delete;
    TDesignCommand& operator=(const TDesignCommand&) = delete;

    // Do, and redo after an undo.
    virtual void Execute() {}
    virtual void Undo() {}
    // Whether Undo frees elements (the commands recorded after it may know them).
    virtual bool FreesElements() const { return false; }

protected:
    TDesignPanel& m_panel;
};

// The properties of the selected element, or of every listed element of a
// multiple selection, before and after a change.
class TPropertyChangedCommand : public TDesignCommand {
public:
    explicit TPropertyChangedCommand(TDesignPanel& panel);
    // The given elements instead (a change that reaches beyond the selection).
    TPropertyChangedCommand(TDesignPanel& panel, std::vector<print::TElement*> elements);
    void Execute() override;
    void Undo() override;

private:
    void reselect();
    std::vector<print::TElement*> m_list, m_targets;
    print::TElement* m_selected;
    std::vector<QString> m_before, m_after;
    bool m_executed = false, m_undone = false;
};

// The selection taken out of the template (not freed: the command holds it
// until it is put back or the command is dropped).
class TDeleteCommand : public TDesignCommand {
public:
    explicit TDeleteCommand(TDesignPanel& panel);
    ~TDeleteCommand() override;
    void Execute() override;
    void Undo() override;
    bool Deleted() const { return m_deleted; }

private:
    struct Item {
        print::TElement* Element;
        print::TCellElement* Parent;
        int Index;
        std::unique_ptr<print::TElement> Held;
    };
    bool holds(const print::TElement* element) const;
    bool m_single;
    std::vector<Item> m_items;
    bool m_deleted = false;
};

// A new element of a class in the area of the selection (or the first area,
// or the top level), 2000 x 500 units unless it is a picture.
class TAddNewCommand : public TDesignCommand {
public:
    static constexpr int DefaultWidth = 2000, DefaultHeight = 500;
    TAddNewCommand(TDesignPanel& panel, const QString& className);
    ~TAddNewCommand() override;
    void Execute() override;
    void Undo() override;
    print::TElement* Element() const { return m_element; }
    bool Added() const { return m_added; }

private:
    std::unique_ptr<print::TElement> m_held;
    print::TElement* m_element = nullptr;
    print::TCellElement* m_area = nullptr;
    bool m_added = false, m_placed = false;
};

// Elements the window created in one batch: undone together (freed); redoing
// the batch does nothing.
class TNewCommand : public TDesignCommand {
public:
    using TDesignCommand::TDesignCommand;
    void Add(print::TElement* element) { m_elements.push_back(element); }
    void Undo() override;
    bool FreesElements() const override { return true; }

private:
    std::vector<print::TElement*> m_elements;
};

// The order of a table's columns before a move; undo puts them back.
class TMoveColCommand : public TDesignCommand {
public:
    TMoveColCommand(TDesignPanel& panel, print::TRowColTableElement* table);
    void Undo() override;

private:
    print::TRowColTableElement* m_table;
    std::vector<print::TCellElement*> m_order;
};

// A table's column widths before a change; undo gives them back.
class TAdjColWidthCommand : public TDesignCommand {
public:
    TAdjColWidthCommand(TDesignPanel& panel, print::TRowColTableElement* table);
    void Undo() override;

private:
    print::TRowColTableElement* m_table;
    std::vector<std::pair<print::TCellElement*, int>> m_widths;
};

} // namespace orvia
