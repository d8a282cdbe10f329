#pragma once
// A form another form opens for its own record writes by the opener's
// operation on the opener's object: "新增", "修改" and "删除" all stand for
// that operation, are offered only to an operator who holds it, and the save
// tells the data server that operation (not the form's own kind), which
// checks it there.

namespace orvia {
class TvqBaseInputForm;
}

namespace orvia::modules::projects {

struct TOpenerOperation {
    int objectNo = 0;
    int handleNo = 0;
    bool active() const { return objectNo > 0 && handleNo > 0; }
    // Applies it to the form and its rule (again after each SetPope, which resets the handles).
    void applyTo(TvqBaseInputForm& form) const;
};

} // namespace orvia::modules::projects
