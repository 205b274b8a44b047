#pragma once

#include <string>

#include "eng/node.h"

namespace eng {

// Root of a tree the director runs. Window-sized, anchor (0.5, 0.5) as pivot only.
class Scene : public Node {
  public:
    ENG_CREATE(Scene)
    const char* className() const override { return "Scene"; }
    Scene();
    bool init() override;

    // Own name if set, else the class name of the first child, else "Scene".
    std::string displayName() const;
};

}  // namespace eng
