#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "library/core/descriptor.h"

namespace pexin::library {

// The descriptors, ordered by path without regard to case. It is a height-balanced tree because hosts see its
// shape: unsorted lists come in pre-order, and that decides which library's object of a name is listed.
class DescriptorTree {
 public:
  bool empty() const { return !root_; }
  void Clear() { root_.reset(); }

  // The descriptor of that path; a new one has only its path, directory and name.
  Lib_Descr& Insert(std::string_view path);

  Lib_Descr* FindPath(std::string_view path) const;
  Lib_Descr* FindId(int16_t id) const { return FindId(root_, id); }

  std::vector<Lib_Descr*> InPreOrder() const;

 private:
  struct Node;
  using Link = std::unique_ptr<Node>;
  struct Node {
    std::shared_ptr<Lib_Descr> descr;
    Link child[2];
    int height = 1;
  };

  static int Height(const Link& node) { return node ? node->height : 0; }
  static void Measure(Node& node);
  static void Lift(Link& node, int side);
  static Lib_Descr& Insert(Link& node, std::string_view path);
  static Lib_Descr* FindId(const Link& node, int16_t id);
  static void Collect(const Link& node, std::vector<Lib_Descr*>& descriptors);

  Link root_;
};

}  // namespace pexin::library
