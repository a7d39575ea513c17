/*
 * Keeps library descriptors in a binary tree ordered by path. Insertion descends recursively, and
 * on the way back each ancestor is measured again and rotated if one side stands more than one
 * level higher. Path lookups follow the order; id lookups and listings traverse the nodes.
 */
#include "library/core/descriptor_tree.h"

#include <algorithm>

#include "platform/text.h"

namespace pexin::library {

void DescriptorTree::Measure(Node& node) {
  node.height = 1 + std::max(Height(node.child[0]), Height(node.child[1]));
}

// Rotates the child on that side into its parent's place.
void DescriptorTree::Lift(Link& node, int side) {
  // The lifted node's inner child sorts between the two, so it takes the vacated slot. The old
  // parent, now the lower one, is measured first.
  Link lifted = std::move(node->child[side]);
  node->child[side] = std::move(lifted->child[1 - side]);
  Measure(*node);
  lifted->child[1 - side] = std::move(node);
  node = std::move(lifted);
  Measure(*node);
}

Lib_Descr& DescriptorTree::Insert(Link& node, std::string_view path) {
  if (!node) {
    node = std::make_unique<Node>();
    node->descr = std::make_shared<Lib_Descr>();
    node->descr->path = path;
    node->descr->directory = DirectoryOf(path);
    node->descr->name = Base_Name(path).substr(0, kLmLibraryNameSize - 1);
    return *node->descr;
  }
  const int order = platform::CompareNoCase(path, node->descr->path);
  if (order == 0) return *node->descr;

  const int side = order < 0 ? 0 : 1;
  Link& grown = node->child[side];
  Lib_Descr& descr = Insert(grown, path);
  Measure(*node);
  if (Height(grown) > Height(node->child[1 - side]) + 1) {
    // A taller inner grandchild must come up first. Inserting C, A, B hangs A under C and B under
    // A: B is lifted over A, then over C.
    if (Height(grown->child[1 - side]) > Height(grown->child[side])) Lift(grown, 1 - side);
    Lift(node, side);
  }
  return descr;
}

Lib_Descr& DescriptorTree::Insert(std::string_view path) { return Insert(root_, path); }

Lib_Descr* DescriptorTree::FindPath(std::string_view path) const {
  for (const Node* node = root_.get(); node;) {
    const int order = platform::CompareNoCase(path, node->descr->path);
    if (order == 0) return node->descr.get();
    node = node->child[order < 0 ? 0 : 1].get();
  }
  return nullptr;
}

Lib_Descr* DescriptorTree::FindId(const Link& node, int16_t id) {
  // Ids play no part in the order, so both subtrees may be searched. Id 0 would match any
  // unattached descriptor.
  if (!node || id == 0) return nullptr;
  if (node->descr->id == id) return node->descr.get();
  Lib_Descr* left = FindId(node->child[0], id);
  return left ? left : FindId(node->child[1], id);
}

void DescriptorTree::Collect(const Link& node, std::vector<Lib_Descr*>& descriptors) {
  if (!node) return;
  descriptors.push_back(node->descr.get());
  for (const Link& child : node->child) Collect(child, descriptors);
}

std::vector<Lib_Descr*> DescriptorTree::InPreOrder() const {
  std::vector<Lib_Descr*> descriptors;
  Collect(root_, descriptors);
  return descriptors;
}

}  // namespace pexin::library
