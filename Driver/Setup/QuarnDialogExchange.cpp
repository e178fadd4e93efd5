#include "Driver/Setup/QuarnDialogExchange.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnSetupException.h"

namespace Orvex::Quarn {

namespace {

using ExchangeWriter = rapidjson::Writer<rapidjson::StringBuffer>;
using Setting = QuarnDSNConfiguration::Setting;

// The settings travel under their index: both sides are built from the same sources.
void WriteExchangeText(ExchangeWriter& writer, const Support::orvex_wstring& text) {
    if (text.IsNull()) {
        writer.Null();
        return;
    }
    const std::string utf8 = text.GetAsEncodedString(Support::ENC_UTF8);
    writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}

void WriteExchangeEntries(ExchangeWriter& writer,
                          const SparkODBC::QuarnPrefixedSettingList::Entries& entries) {
    writer.StartObject();
    for (const auto& [name, value] : entries) {
        const std::string key = name.GetAsEncodedString(Support::ENC_UTF8);
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        WriteExchangeText(writer, value);
    }
    writer.EndObject();
}

void WriteExchangeConfiguration(ExchangeWriter& writer, QuarnDSNConfiguration& configuration) {
    writer.Key("settings");
    writer.StartArray();
    for (int index = 0; index < QuarnDSNConfiguration::SETTING_COUNT; ++index) {
        WriteExchangeText(writer, configuration.GetSetting(static_cast<Setting>(index)));
    }
    writer.EndArray();
    // Which settings show the driver-wide value, for the marks of the sub-dialogs.
    writer.Key("driverWide");
    writer.StartArray();
    for (int index = 0; index < QuarnDSNConfiguration::SETTING_COUNT; ++index) {
        writer.Bool(configuration.IsFromDriverWide(static_cast<Setting>(index)));
    }
    writer.EndArray();
    writer.Key("savePassword");
    writer.Bool(configuration.GetSavePassword());
    writer.Key("saveClientKeyPassword");
    writer.Bool(configuration.GetSaveClientKeyPassword());
    writer.Key("serverSideProperties");
    WriteExchangeEntries(writer, configuration.GetServerSidePropertySet().GetEntries());
    writer.Key("httpHeaders");
    WriteExchangeEntries(writer, configuration.GetHttpPropertySet().GetEntries());
    DriverSupport::DSDSNConfiguration& store = configuration.GetDsnSettingsStore();
    writer.Key("logging");
    writer.StartArray();
    WriteExchangeText(writer, store.GetLogLevel());
    WriteExchangeText(writer, store.GetLogNamespace());
    WriteExchangeText(writer, store.GetLogPath());
    writer.EndArray();
}

void StartExchangeMessage(ExchangeWriter& writer) {
    writer.StartObject();
    writer.Key("version");
    writer.Int(QuarnDialogExchange::VERSION);
}

bool ReadExchangeText(const rapidjson::Value& value, Support::orvex_wstring& text) {
    if (value.IsNull()) {
        text = Support::orvex_wstring();
        return true;
    }
    if (!value.IsString()) {
        return false;
    }
    text = Support::orvex_wstring(value.GetString(), static_cast<int32_t>(value.GetStringLength()),
                                  Support::ENC_UTF8);
    return true;
}

bool ReadExchangeEntries(const rapidjson::Value& object,
                         SparkODBC::QuarnPrefixedSettingList::Entries& entries) {
    if (!object.IsObject()) {
        return false;
    }
    SparkODBC::QuarnPrefixedSettingList::Entries read;
    for (const auto& member : object.GetObject()) {
        Support::orvex_wstring name;
        Support::orvex_wstring value;
        if (!ReadExchangeText(member.name, name) || !ReadExchangeText(member.value, value) ||
            value.IsNull()) {
            return false;
        }
        read[name] = value;
    }
    entries = std::move(read);
    return true;
}

const rapidjson::Value* ExchangeMember(const rapidjson::Value& object, const char* name) {
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

bool ParseExchangeMessage(const std::string& message, rapidjson::Document& document) {
    document.Parse<rapidjson::kParseValidateEncodingFlag>(message.data(), message.size());
    if (document.HasParseError() || !document.IsObject()) {
        return false;
    }
    const rapidjson::Value* version = ExchangeMember(document, "version");
    return version != nullptr && version->IsInt() && version->GetInt() == QuarnDialogExchange::VERSION;
}

bool ReadExchangeFlag(const rapidjson::Value& object, const char* name, bool& flag) {
    const rapidjson::Value* value = ExchangeMember(object, name);
    if (value == nullptr || !value->IsBool()) {
        return false;
    }
    flag = value->GetBool();
    return true;
}

// Every field is read before any reaches the configuration, so a malformed message changes nothing.
bool ReadExchangeConfiguration(const rapidjson::Value& object, QuarnDSNConfiguration& configuration) {
    const rapidjson::Value* settings = ExchangeMember(object, "settings");
    const rapidjson::Value* logging = ExchangeMember(object, "logging");
    const rapidjson::Value* serverSide = ExchangeMember(object, "serverSideProperties");
    const rapidjson::Value* headers = ExchangeMember(object, "httpHeaders");
    if (settings == nullptr || !settings->IsArray() ||
        settings->Size() != QuarnDSNConfiguration::SETTING_COUNT || logging == nullptr ||
        !logging->IsArray() || logging->Size() != 3 || serverSide == nullptr || headers == nullptr) {
        return false;
    }
    Support::orvex_wstring values[QuarnDSNConfiguration::SETTING_COUNT];
    for (rapidjson::SizeType index = 0; index < settings->Size(); ++index) {
        if (!ReadExchangeText((*settings)[index], values[index])) {
            return false;
        }
    }
    const rapidjson::Value* driverWide = ExchangeMember(object, "driverWide");
    if (driverWide == nullptr || !driverWide->IsArray() ||
        driverWide->Size() != QuarnDSNConfiguration::SETTING_COUNT) {
        return false;
    }
    bool fromDriverWide[QuarnDSNConfiguration::SETTING_COUNT] = {};
    for (rapidjson::SizeType index = 0; index < driverWide->Size(); ++index) {
        if (!(*driverWide)[index].IsBool()) {
            return false;
        }
        fromDriverWide[index] = (*driverWide)[index].GetBool();
    }
    Support::orvex_wstring logValues[3];
    for (rapidjson::SizeType index = 0; index < 3; ++index) {
        if (!ReadExchangeText((*logging)[index], logValues[index])) {
            return false;
        }
    }
    bool savePassword = false;
    bool saveClientKeyPassword = false;
    SparkODBC::QuarnPrefixedSettingList::Entries serverSideEntries;
    SparkODBC::QuarnPrefixedSettingList::Entries headerEntries;
    if (!ReadExchangeFlag(object, "savePassword", savePassword) ||
        !ReadExchangeFlag(object, "saveClientKeyPassword", saveClientKeyPassword) ||
        !ReadExchangeEntries(*serverSide, serverSideEntries) ||
        !ReadExchangeEntries(*headers, headerEntries)) {
        return false;
    }
    for (int index = 0; index < QuarnDSNConfiguration::SETTING_COUNT; ++index) {
        if (index != QuarnDSNConfiguration::DSN) {
            configuration.SetSetting(static_cast<Setting>(index), values[index]);
        }
        configuration.SetFromDriverWide(static_cast<Setting>(index), fromDriverWide[index]);
    }
    const Support::orvex_wstring& dsn = values[QuarnDSNConfiguration::DSN];
    if (!dsn.IsNull() && dsn.GetLength() > 0 && !(dsn == configuration.GetDsn())) {
        configuration.SetDsn(dsn);
    }
    configuration.SetSavePassword(savePassword);
    configuration.SetSaveClientKeyPassword(saveClientKeyPassword);
    configuration.GetServerSidePropertySet().GetEntries() = std::move(serverSideEntries);
    configuration.GetHttpPropertySet().GetEntries() = std::move(headerEntries);
    DriverSupport::DSDSNConfiguration& store = configuration.GetDsnSettingsStore();
    store.SetLogLevel(logValues[0]);
    store.SetLogNamespace(logValues[1]);
    store.SetLogPath(logValues[2]);
    return true;
}

std::string FinishExchangeMessage(ExchangeWriter& writer, rapidjson::StringBuffer& buffer) {
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

std::string QuarnDialogExchange::EncodeRequest(const QuarnDialogMode& mode,
                                               QuarnDSNConfiguration& configuration) {
    rapidjson::StringBuffer buffer;
    ExchangeWriter writer(buffer);
    StartExchangeMessage(writer);
    writer.Key("mode");
    writer.StartObject();
    writer.Key("title");
    WriteExchangeText(writer, mode.title);
    writer.Key("dsnNameEditable");
    writer.Bool(mode.dsnNameEditable);
    writer.Key("dsnNameRequired");
    writer.Bool(mode.dsnNameRequired);
    writer.Key("newDsnOnly");
    writer.Bool(mode.newDsnOnly);
    writer.Key("editAll");
    writer.Bool(mode.editAll);
    writer.Key("installerConfigMode");
    writer.Uint(mode.installerConfigMode);
    writer.EndObject();
    writer.Key("configuration");
    writer.StartObject();
    WriteExchangeConfiguration(writer, configuration);
    writer.EndObject();
    return FinishExchangeMessage(writer, buffer);
}

bool QuarnDialogExchange::DecodeRequest(const std::string& message, QuarnDialogMode& mode,
                                        QuarnDSNConfiguration& configuration) {
    rapidjson::Document document;
    if (!ParseExchangeMessage(message, document)) {
        return false;
    }
    const rapidjson::Value* modeObject = ExchangeMember(document, "mode");
    const rapidjson::Value* settings = ExchangeMember(document, "configuration");
    if (modeObject == nullptr || !modeObject->IsObject() || settings == nullptr || !settings->IsObject()) {
        return false;
    }
    const rapidjson::Value* title = ExchangeMember(*modeObject, "title");
    const rapidjson::Value* configMode = ExchangeMember(*modeObject, "installerConfigMode");
    if (title == nullptr || !ReadExchangeText(*title, mode.title) || configMode == nullptr ||
        !configMode->IsUint() || configMode->GetUint() > 2 ||
        !ReadExchangeFlag(*modeObject, "dsnNameEditable", mode.dsnNameEditable) ||
        !ReadExchangeFlag(*modeObject, "dsnNameRequired", mode.dsnNameRequired) ||
        !ReadExchangeFlag(*modeObject, "newDsnOnly", mode.newDsnOnly) ||
        !ReadExchangeFlag(*modeObject, "editAll", mode.editAll)) {
        return false;
    }
    mode.installerConfigMode = static_cast<uint16_t>(configMode->GetUint());
    return ReadExchangeConfiguration(*settings, configuration);
}

std::string QuarnDialogExchange::EncodeResult(intptr_t result, QuarnDSNConfiguration& configuration) {
    rapidjson::StringBuffer buffer;
    ExchangeWriter writer(buffer);
    StartExchangeMessage(writer);
    writer.Key("result");
    writer.Int(result == 1 ? 1 : (result == 0 ? 0 : -1));
    if (result == 1) {
        writer.Key("configuration");
        writer.StartObject();
        WriteExchangeConfiguration(writer, configuration);
        writer.EndObject();
    }
    return FinishExchangeMessage(writer, buffer);
}

std::string QuarnDialogExchange::EncodeError(int32_t code, const Support::orvex_wstring& detail) {
    rapidjson::StringBuffer buffer;
    ExchangeWriter writer(buffer);
    StartExchangeMessage(writer);
    writer.Key("error");
    writer.StartObject();
    writer.Key("code");
    writer.Int(code);
    writer.Key("detail");
    WriteExchangeText(writer, detail);
    writer.EndObject();
    return FinishExchangeMessage(writer, buffer);
}

intptr_t QuarnDialogExchange::DecodeReply(const std::string& message, QuarnDSNConfiguration& configuration) {
    rapidjson::Document document;
    if (!ParseExchangeMessage(message, document)) {
        return -1;
    }
    if (const rapidjson::Value* error = ExchangeMember(document, "error")) {
        const rapidjson::Value* code = error->IsObject() ? ExchangeMember(*error, "code") : nullptr;
        const rapidjson::Value* detail = error->IsObject() ? ExchangeMember(*error, "detail") : nullptr;
        Support::orvex_wstring detailText;
        if (code == nullptr || !code->IsInt() || detail == nullptr ||
            !ReadExchangeText(*detail, detailText)) {
            return -1;
        }
        throw QuarnSetupException(code->GetInt(), detailText);
    }
    const rapidjson::Value* result = ExchangeMember(document, "result");
    if (result == nullptr || !result->IsInt() || result->GetInt() < -1 || result->GetInt() > 1) {
        return -1;
    }
    if (result->GetInt() != 1) {
        return result->GetInt();
    }
    const rapidjson::Value* settings = ExchangeMember(document, "configuration");
    return settings != nullptr && settings->IsObject() && ReadExchangeConfiguration(*settings, configuration)
               ? 1
               : -1;
}

bool QuarnDialogExchange::WriteMessage(int fd, const std::string& message) {
    if (message.size() > MAXIMUM_MESSAGE_BYTES) {
        return false;
    }
    const auto length = static_cast<uint32_t>(message.size());
    std::string frame = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                         static_cast<char>(length >> 8), static_cast<char>(length)};
    frame += message;
    size_t sent = 0;
    while (sent < frame.size()) {
        const ssize_t written = send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        sent += static_cast<size_t>(written);
    }
    return true;
}

bool QuarnDialogExchange::ReadMessage(int fd, std::string& message) {
    const auto readAll = [fd](char* data, size_t size) {
        size_t got = 0;
        while (got < size) {
            const ssize_t count = read(fd, data + got, size - got);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                return false;
            }
            got += static_cast<size_t>(count);
        }
        return true;
    };
    unsigned char header[4];
    if (!readAll(reinterpret_cast<char*>(header), sizeof(header))) {
        return false;
    }
    const uint32_t length = (static_cast<uint32_t>(header[0]) << 24) |
                            (static_cast<uint32_t>(header[1]) << 16) |
                            (static_cast<uint32_t>(header[2]) << 8) | header[3];
    if (length > MAXIMUM_MESSAGE_BYTES) {
        return false;
    }
    message.assign(length, '\0');
    return readAll(message.data(), length);
}

}  // namespace Orvex::Quarn
