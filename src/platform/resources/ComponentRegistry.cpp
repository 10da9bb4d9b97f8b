#include "platform/resources/ComponentRegistry.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rv {

void ComponentRegistry::add(Entry entry) {
  if (byName_.count(entry.name) || byType_.count(entry.type)) {
    Log::error("component type \"", entry.name, "\" is registered twice; the second registration is ignored");
    assert(false && "component type registered twice");
    return;
  }
  entries_.push_back(std::make_unique<Entry>(std::move(entry)));
  const Entry* e = entries_.back().get();
  byName_.emplace(e->name, e);
  byType_.emplace(e->type, e);
}

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::string_view ComponentRegistry::nameOf(std::type_index type) const {
  const Entry* e = find(type);
  return e ? std::string_view(e->name) : std::string_view();
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
  const Entry* e = find(name);
  return e ? e->create() : nullptr;
}

void ComponentRegistry::applyExecutionOrder(Engine& engine) const {
  for (const auto& e : entries_) engine.setExecutionOrder(e->type, e->priority);
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e->name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace rv
