#pragma once

#include "platform/runtime/Entity.hpp"

#include <string>

namespace md {

// One of the three pictures a chunk carries: front, floor or back.
class ChunkLayer : public Entity {
public:
    enum class Role { Front, Floor, Back };

    ChunkLayer(std::string kindName, Role role) : kindName_(std::move(kindName)), role_(role) {}

    std::string_view kind() const override { return kindName_; }
    void create() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    Role role() const { return role_; }

    std::string nameSprite;

private:
    std::string kindName_;
    Role role_;
};

} // namespace md
