#pragma once
// The board server the player named (`server = URL` in settings.ini). Only
// HTTPS goes out to the network; plain HTTP is for a server on this machine,
// where nothing between could read the player's key.
#include <string>

// Why url cannot name the board server, or "" when it can: an http or https
// address with a host and nothing else around it (no user, no query).
std::string serverAddressProblem(const std::string& url);

// Why a request may not go to url, or "" when it may: https anywhere, plain
// http only to this machine. Every request is checked so before it goes.
std::string requestAddressProblem(const std::string& url);

// The address of one path of the server's API: url without its trailing
// slashes, then path ("/api/v1/..." ).
std::string serverPathUrl(const std::string& url, const std::string& path);
