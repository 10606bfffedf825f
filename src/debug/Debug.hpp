#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

// The developer's overlay; it lives through every room.
class Debug : public Entity {
public:
    std::string_view kind() const override { return "debug"; }
    void create() override;
};

} // namespace md
