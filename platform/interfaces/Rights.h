#pragma once
// What a form asks about the operator's rights. The permission object of the
// data layer implements it; forms only consult it.

namespace orvia {

class IRights {
public:
    virtual ~IRights() = default;
    // Whether the operator holds the permission handle `tag`.
    virtual bool hasRight(int tag) const = 0;
};

// Action tags that are not permission handles.
inline constexpr int TagNoRightNeeded = -1; // runs for everybody
inline constexpr int TagHidden = -2;        // hidden for everybody

} // namespace orvia
