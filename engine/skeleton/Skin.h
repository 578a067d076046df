#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace maros {

class Attachment;

// A named set of attachments, each under a slot and a name, in file order.
class Skin {
  public:
    struct Entry {
        int slot = 0;
        std::string name;  // the name slots and attachment keys use
        std::shared_ptr<const Attachment> attachment;
    };

    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // Replaces an attachment of the same slot and name.
    void addAttachment(int slot, std::string name, std::shared_ptr<const Attachment> attachment);
    const Attachment* getAttachment(int slot, std::string_view name) const;

  private:
    std::string name_;
    std::vector<Entry> entries_;
};

}  // namespace maros
