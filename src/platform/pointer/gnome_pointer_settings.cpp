#include "platform/pointer/gnome_pointer_settings.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <cstring>
#include <memory>

#include "platform/pointer/pointer_acceleration.h"

namespace devero {
namespace {

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using SettingsPtr = std::unique_ptr<GSettings, ObjectUnref>;
using BackendPtr = std::unique_ptr<GSettingsBackend, ObjectUnref>;

struct SchemaUnref {
  void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
using SchemaPtr = std::unique_ptr<GSettingsSchema, SchemaUnref>;

// g_settings_new aborts the program for a schema that is not installed: look it up first.
SchemaPtr LookupSchema() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return nullptr;
  SchemaPtr schema(g_settings_schema_source_lookup(source, GnomePointerSettings::kSchema, TRUE));
  if (schema && !g_settings_schema_has_key(schema.get(), GnomePointerSettings::kSpeedKey))
    return nullptr;
  return schema;
}

SettingsPtr OpenSettings() {
  SchemaPtr schema = LookupSchema();
  if (!schema) return nullptr;
  return SettingsPtr(g_settings_new_full(schema.get(), nullptr, nullptr));
}

// Without dconf GIO falls back to a backend that keeps values in memory: a "set" there would
// reach neither the desktop nor the next login.
bool BackendKeepsValues() {
  BackendPtr backend(g_settings_backend_get_default());
  return backend && std::strcmp(G_OBJECT_TYPE_NAME(backend.get()), "GMemorySettingsBackend") != 0;
}

}  // namespace

bool GnomePointerSettings::SchemaInstalled() {
  return LookupSchema() != nullptr;
}

std::optional<int> GnomePointerSettings::GetMouseSpeed() {
  SettingsPtr settings = OpenSettings();
  if (!settings) return std::nullopt;
  return SpeedForAcceleration(g_settings_get_double(settings.get(), kSpeedKey));
}

bool GnomePointerSettings::SetMouseSpeed(int speed) {
  SettingsPtr settings = OpenSettings();
  if (!settings || !BackendKeepsValues()) return false;
  if (!g_settings_set_double(settings.get(), kSpeedKey, AccelerationForSpeed(speed))) return false;
  g_settings_sync();
  return true;
}

}  // namespace devero
