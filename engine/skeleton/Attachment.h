#pragma once

#include <string>

namespace maros {

enum class AttachmentType { Region, Mesh };

// Something a slot shows. Attachments belong to a skin of immutable skeleton data.
class Attachment {
  public:
    virtual ~Attachment() = default;

    AttachmentType type() const { return type_; }
    const std::string& name() const { return name_; }

  protected:
    Attachment(AttachmentType type, std::string name) : type_(type), name_(std::move(name)) {}

  private:
    AttachmentType type_;
    std::string name_;
};

}  // namespace maros
