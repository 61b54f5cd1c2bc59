#include "platform/pointer/kde_pointer_settings.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#include <QXmlStreamReader>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/pointer/kconfig_file.h"
#include "platform/pointer/pointer_acceleration.h"

namespace devero {
namespace {

constexpr char kService[] = "org.kde.KWin";
constexpr char kDevicesPath[] = "/org/kde/KWin/InputDevice";
constexpr char kDeviceInterface[] = "org.kde.KWin.InputDevice";
constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
constexpr char kAccelerationProperty[] = "pointerAcceleration";
constexpr char kScrollFactorProperty[] = "scrollFactor";
// A desktop that does not answer must not hold the download up for D-Bus's 25 s.
constexpr int kTimeoutMs = 3000;
// The wheel lines that a scroll factor of 1 stands for.
constexpr double kLinesPerScrollFactor = 3.0;

// KDE programs re-read their mouse settings on this signal: type "settings changed", category
// "mouse".
constexpr char kSettingsPath[] = "/KGlobalSettings";
constexpr char kSettingsInterface[] = "org.kde.KGlobalSettings";
constexpr int kSettingsChanged = 3;
constexpr int kMouseSettings = 0;

// A connection of its own: the shared session connection wants a Qt application object, which
// the command line does not have.
class SessionBus {
 public:
  SessionBus()
      : name_(QStringLiteral("devero-pointer-%1").arg(next_id_++)),
        connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_)) {}
  ~SessionBus() { QDBusConnection::disconnectFromBus(name_); }
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  QDBusMessage Call(QDBusMessage message) {
    message.setAutoStartService(false);
    return connection_.call(message, QDBus::Block, kTimeoutMs);
  }
  bool Send(const QDBusMessage& message) { return connection_.send(message); }

 private:
  static inline std::atomic<int> next_id_{0};
  QString name_;
  QDBusConnection connection_;
};

bool Answered(const QDBusMessage& reply) {
  return reply.type() == QDBusMessage::ReplyMessage;
}

struct KwinDevice {
  QString path;
  uint vendor = 0;
  uint product = 0;
  std::string name;
  bool pointer = false;
  std::optional<double> acceleration;  // where the device takes one
  std::optional<double> scroll_factor;

  KConfigFile::Group ConfigGroup() const {
    return {"Libinput", std::to_string(vendor), std::to_string(product), name};
  }
};

std::optional<double> DoubleProperty(const QVariantMap& properties, const char* name) {
  const auto it = properties.find(QLatin1String(name));
  if (it == properties.end()) return std::nullopt;
  bool ok = false;
  const double value = it->toDouble(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

// The names of the objects right under the path, from its introspection.
QStringList ChildNodes(const QString& xml) {
  QStringList children;
  QXmlStreamReader reader(xml);
  int depth = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      ++depth;
      if (depth == 2 && reader.name() == QLatin1String("node"))
        children << reader.attributes().value(QLatin1String("name")).toString();
    } else if (reader.isEndElement()) {
      --depth;
    }
  }
  return children;
}

std::optional<KwinDevice> ReadDevice(SessionBus& bus, const QString& path) {
  QDBusMessage get = QDBusMessage::createMethodCall(
      QLatin1String(kService), path, QLatin1String(kPropertiesInterface), QStringLiteral("GetAll"));
  get << QLatin1String(kDeviceInterface);
  const QDBusMessage reply = bus.Call(get);
  if (!Answered(reply) || reply.arguments().isEmpty()) return std::nullopt;
  const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().at(0));
  KwinDevice device;
  device.path = path;
  device.vendor = properties.value(QStringLiteral("vendor")).toUInt();
  device.product = properties.value(QStringLiteral("product")).toUInt();
  device.name = properties.value(QStringLiteral("name")).toString().toStdString();
  device.pointer = properties.value(QStringLiteral("pointer")).toBool();
  const QVariant supported = properties.value(QStringLiteral("supportsPointerAcceleration"));
  if (!supported.isValid() || supported.toBool())
    device.acceleration = DoubleProperty(properties, kAccelerationProperty);
  device.scroll_factor = DoubleProperty(properties, kScrollFactorProperty);
  return device;
}

// KWin's pointer devices; nothing when KWin does not answer.
std::optional<std::vector<KwinDevice>> PointerDevices(SessionBus& bus) {
  const QDBusMessage introspect = QDBusMessage::createMethodCall(
      QLatin1String(kService), QLatin1String(kDevicesPath),
      QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
  const QDBusMessage reply = bus.Call(introspect);
  if (!Answered(reply) || reply.arguments().isEmpty()) return std::nullopt;
  std::vector<KwinDevice> devices;
  for (const QString& child : ChildNodes(reply.arguments().at(0).toString())) {
    // A device unplugged since the listing is simply left out.
    std::optional<KwinDevice> device =
        ReadDevice(bus, QLatin1String(kDevicesPath) + QLatin1Char('/') + child);
    if (device && device->pointer) devices.push_back(std::move(*device));
  }
  return devices;
}

bool SetDeviceProperty(SessionBus& bus, const KwinDevice& device, const char* name, double value) {
  QDBusMessage set =
      QDBusMessage::createMethodCall(QLatin1String(kService), device.path,
                                     QLatin1String(kPropertiesInterface), QStringLiteral("Set"));
  set << QLatin1String(kDeviceInterface) << QLatin1String(name)
      << QVariant::fromValue(QDBusVariant(value));
  return Answered(bus.Call(set));
}

// Locale-independent: a German desktop still needs "0.4", not "0,4".
std::string NumberText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Saves the value of every device in kcminputrc first, then sets it on the devices: KWin's own
// save of the same file reads it again, so it keeps what was saved here.
bool SaveAndSet(SessionBus& bus, const std::vector<const KwinDevice*>& devices,
                const std::filesystem::path& kcminputrc, const char* property,
                const char* config_key, double value) {
  std::vector<KConfigEntry> entries;
  for (const KwinDevice* d : devices)
    entries.push_back({d->ConfigGroup(), config_key, NumberText(value)});
  bool ok = entries.empty() || WriteKConfigEntries(kcminputrc, entries);
  for (const KwinDevice* d : devices)
    ok = SetDeviceProperty(bus, *d, property, value) && ok;
  return ok;
}

}  // namespace

std::optional<int> KdePointerSettings::GetMouseSpeed() {
  SessionBus bus;
  for (const KwinDevice& d : PointerDevices(bus).value_or(std::vector<KwinDevice>{})) {
    if (d.acceleration) return SpeedForAcceleration(*d.acceleration);
  }
  return speed_on_x11_ ? speed_on_x11_->GetMouseSpeed() : std::nullopt;
}

bool KdePointerSettings::SetMouseSpeed(int speed) {
  SessionBus bus;
  const std::vector<KwinDevice> devices = PointerDevices(bus).value_or(std::vector<KwinDevice>{});
  std::vector<const KwinDevice*> targets;
  for (const KwinDevice& d : devices) {
    if (d.acceleration) targets.push_back(&d);
  }
  if (targets.empty()) return speed_on_x11_ && speed_on_x11_->SetMouseSpeed(speed);
  if (config_dir_.empty()) return false;
  return SaveAndSet(bus, targets, config_dir_ / "kcminputrc", kAccelerationProperty,
                    "PointerAcceleration", AccelerationForSpeed(speed));
}

std::optional<int> KdePointerSettings::GetWheelScrollLines() {
  if (config_dir_.empty()) return std::nullopt;
  const std::optional<KConfigFile> kdeglobals = LoadKConfigFile(config_dir_ / "kdeglobals");
  if (!kdeglobals) return std::nullopt;
  const std::optional<std::string> text = kdeglobals->Read({"KDE"}, "WheelScrollLines");
  int lines = 0;
  // KDE reads a missing or unreadable entry as its default.
  if (!text ||
      std::from_chars(text->data(), text->data() + text->size(), lines).ec != std::errc{} ||
      lines < 1) {
    lines = kDefaultWheelLines;
  }
  // KWin scales every wheel step before KDE programs scroll their lines, so both count.
  SessionBus bus;
  for (const KwinDevice& d : PointerDevices(bus).value_or(std::vector<KwinDevice>{})) {
    if (d.scroll_factor && *d.scroll_factor > 0)
      return std::max(1, static_cast<int>(std::lround(*d.scroll_factor * lines)));
  }
  return lines;
}

bool KdePointerSettings::SetWheelScrollLines(int lines) {
  // No lines at all would stop the wheel.
  if (config_dir_.empty() || lines < 1) return false;
  SessionBus bus;
  std::vector<const KwinDevice*> targets;
  const std::vector<KwinDevice> devices = PointerDevices(bus).value_or(std::vector<KwinDevice>{});
  for (const KwinDevice& d : devices) {
    if (d.scroll_factor) targets.push_back(&d);
  }
  // Where KWin scales the wheel for every program, KDE programs keep their default lines on top
  // of it: lines in both places would scroll KDE programs lines x lines / 3.
  const bool scaled = !targets.empty() &&
                      SaveAndSet(bus, targets, config_dir_ / "kcminputrc", kScrollFactorProperty,
                                 "ScrollFactor", lines / kLinesPerScrollFactor);
  const bool saved = WriteKConfigEntries(
      config_dir_ / "kdeglobals",
      {{{"KDE"}, "WheelScrollLines", std::to_string(scaled ? kDefaultWheelLines : lines)}});
  const bool ok = saved && (targets.empty() || scaled);
  QDBusMessage changed =
      QDBusMessage::createSignal(QLatin1String(kSettingsPath), QLatin1String(kSettingsInterface),
                                 QStringLiteral("notifyChange"));
  changed << kSettingsChanged << kMouseSettings;
  bus.Send(changed);
  // A reply from the bus itself means the signal before it has left.
  bus.Call(QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
  return ok;
}

}  // namespace devero
