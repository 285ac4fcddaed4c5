"""The demo provider's catalogue: categories, streams, details and guide.

The entries carry the irregularities that real panels send, so that clients
meet them in tests: ids as numbers or as strings, nulls, missing keys, "[]"
where an object belongs, episode seasons out of order, a series whose
"episodes" is a list of lists, one without episodes yet ("episodes": []),
and one name with a Latin-1 byte. The answers
are built as Python values; `encode` turns one into the bytes sent.
"""

import base64
import json
import os
import time

# A lone surrogate that `encode` writes as the single byte 0xE9 (Latin-1 "é"),
# which is not valid UTF-8.
LATIN1_E_ACUTE = "\udce9"

LIVE, MOVIES, SERIES = "live", "movies", "series"
BULK_LIVE_CATEGORY = "90"
BULK_MOVIE_CATEGORY = "91"
BULK_LIVE_FIRST_ID = 100000
BULK_MOVIE_FIRST_ID = 200000

# Fixed "added" and "last_modified" times, so answers stay the same from run to run.
_ADDED = "1704067200"


def encode(value):
    """JSON bytes as a PHP panel writes them: raw UTF-8 and escaped slashes."""
    text = json.dumps(value, ensure_ascii=False).replace("/", "\\/")
    return text.encode("utf-8", "surrogateescape")


def b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


def _live_categories():
    return [
        {"category_id": "1", "category_name": "News", "parent_id": 0},
        {"category_id": 2, "category_name": "Sports", "parent_id": 0},
        {"category_id": "3", "category_name": "Kids & Family"},
        {"category_id": "4", "category_name": "Cinéma", "parent_id": None},
        {"category_id": "5", "category_name": "Empty Category", "parent_id": 0},
    ]


def _vod_categories():
    return [
        {"category_id": "10", "category_name": "Action", "parent_id": 0},
        {"category_id": 11, "category_name": "Comédie", "parent_id": 0},
        {"category_id": "12", "category_name": "Documentaries"},
    ]


def _series_categories():
    return [
        {"category_id": "20", "category_name": "Drama", "parent_id": 0},
        {"category_id": 21, "category_name": "Comedy", "parent_id": None},
        {"category_id": "22", "category_name": "Animation", "parent_id": 0},
    ]


# (stream id as sent, name, category id as sent, logo number or None, guide channel id)
_CHANNELS = [
    (101, "Lumaro News", "1", 1, "lumaro.news"),
    ("102", "Euro Info 24", "1", 2, "euroinfo.de"),
    (103, "T" + LATIN1_E_ACUTE + "l" + LATIN1_E_ACUTE + " Matin", 1, 3, "telematin.fr"),
    (104, "Offline Channel", "1", None, None),
    (201, "Sport Arena 1", "2", 4, "arena1.demo"),
    ("202", "Fußball TV", 2, 1, "fussball.de"),
    (203, "Tennis Court", "2", None, "tennis.demo"),
    (301, "Cartoon Corner", "3", 2, "cartoons.demo"),
    ("302", "Niños TV", "3", 3, "ninos.es"),
    (401, "Ciné Classique", "4", 4, "cine.fr"),
    (402, "Film Noir 24/7", "4", 1, None),
    (403, "Ciné Duo", "4", 3, "cineduo.fr"),
    # In no category: only the whole list holds it.
    (501, "Open Air", None, 2, "openair.demo"),
]

# The live channel and the movie with two sound tracks and subtitles.
TRACKS_LIVE_CHANNEL = "403"
TRACKS_MOVIE = "1203"
# Channels without a guide, and the one channel whose stream is gone.
NO_GUIDE = {"203", "402", "104"}
OFFLINE_CHANNEL = "104"

# (stream id as sent, name, category id, poster, rating, rating_5based,
#  list extension or None, details extension or None)
_MOVIES = [
    (1001, "The Long Night", "10", 1, 7, 3.5, "mp4", "mp4"),
    ("1002", "Edge of Dawn", "10", 2, 7.0, "3.5", "mp4", "mp4"),
    (1003, "Blue Horizon", 10, 3, "7.5", "3.8", "mkv", "mp4"),
    (1101, "Le Café des Amis", "11", 4, "", 0, "mp4", "mp4"),
    (1102, "Lost Extension", "11", None, "6.1", "3.1", None, None),
    (1103, "Missing Details", "11", 1, "5", "2.5", "mp4", "mp4"),
    (1201, "Deep Sea Wonders", "12", 2, None, None, "mp4", "mp4"),
    ("1202", "Über den Wolken", "12", 3, 8.1, 4.05, "mp4", "mp4"),
    (1203, "Two Voices", "12", 4, 6.5, 3.25, "mp4", "mp4"),
]
# Movies whose details carry "info": [] (clients cannot read them) or "video": [].
MOVIE_INFO_AS_LIST = {"1103"}
MOVIE_VIDEO_AS_LIST = {"1201"}

_GUIDE_TITLES = [
    ("Journal de l'après-midi", "Les informations du jour, présentées en direct depuis Paris."),
    ("Straßenfeger am Nachmittag", "Ein Krimi über die Großstadt, mit Überraschungen."),
    ("Café & Crème", "Émission culinaire : crêpes, gâteaux et crème brûlée."),
    ("Niños del mar", "Documental sobre la vida marina en la costa española."),
    ("Évasion nordique", "Voyage en Norvège à bord d'un bateau à vapeur."),
    ("Weltspiegel", "Berichte aus aller Welt, diesmal aus São Paulo und Malmö."),
]
GUIDE_SLOT_SECONDS = 30 * 60
GUIDE_MOST_ENTRIES = 200


class Catalogue:
    """Everything the JSON API answers, for one server address and account."""

    def __init__(self, base_url, username, password, size):
        self.base_url = base_url
        self.username = username
        self.password = password
        self.size = size

    # -- sign-in ---------------------------------------------------------------

    def login(self, port):
        now = int(time.time())
        return {
            "user_info": {
                "username": self.username,
                "password": self.password,
                "message": "Welcome to the Lumaro demo provider",
                "auth": 1,
                "status": "Active",
                "exp_date": str(now + 365 * 24 * 3600),
                "is_trial": "0",
                "active_cons": 0,
                "created_at": _ADDED,
                "max_connections": "1",
                "allowed_output_formats": ["m3u8", "ts", "rtmp"],
            },
            "server_info": {
                "url": "127.0.0.1",
                "port": str(port),
                "https_port": "443",
                "server_protocol": "http",
                "rtmp_port": "8880",
                "timezone": os.environ.get("TZ") or time.tzname[0],
                "timestamp_now": now,
                "time_now": time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(now)),
                "process": True,
            },
        }

    # -- categories and lists --------------------------------------------------

    def categories(self, section):
        if section == LIVE:
            found = _live_categories()
            if self.size:
                found.append({"category_id": BULK_LIVE_CATEGORY,
                              "category_name": f"Bulk Live ({self.size})", "parent_id": 0})
        elif section == MOVIES:
            found = _vod_categories()
            if self.size:
                found.append({"category_id": BULK_MOVIE_CATEGORY,
                              "category_name": f"Bulk Movies ({self.size})", "parent_id": 0})
        else:
            found = _series_categories()
        return found

    def _picture(self, name):
        return f"{self.base_url}/images/{name}.png"

    def _live_entry(self, num, stream_id, name, category_id, logo, guide_id):
        return {
            "num": num,
            "name": name,
            "stream_type": "live",
            "stream_id": stream_id,
            "stream_icon": self._picture(f"logo-{logo}") if logo else "",
            "epg_channel_id": guide_id,
            "added": _ADDED,
            "is_adult": "0" if num % 2 else 0,
            "category_id": category_id,
            "custom_sid": "" if num % 3 else None,
            "tv_archive": 0,
            "direct_source": "",
            "tv_archive_duration": 0 if num % 2 else "0",
        }

    def live_streams(self):
        streams = [self._live_entry(num, *channel) for num, channel in enumerate(_CHANNELS, 1)]
        for index in range(self.size):
            stream_id = BULK_LIVE_FIRST_ID + index
            streams.append(self._live_entry(
                len(streams) + 1, stream_id if index % 2 else str(stream_id),
                f"Bulk Channel {index + 1}", BULK_LIVE_CATEGORY, index % 4 + 1,
                f"bulk{index}.demo" if index % 3 else None))
        return streams

    def _movie_entry(self, num, stream_id, name, category_id, poster, rating, rating5, extension):
        entry = {
            "num": num,
            "name": name,
            "stream_type": "movie",
            "stream_id": stream_id,
            "stream_icon": self._picture(f"poster-{poster}") if poster else None,
            "rating": rating,
            "rating_5based": rating5,
            "added": _ADDED,
            "is_adult": "0",
            "category_id": category_id,
            "container_extension": extension,
            "custom_sid": None,
            "direct_source": "",
        }
        if extension is None:
            del entry["container_extension"]
        return entry

    def vod_streams(self):
        streams = [self._movie_entry(num, *movie[:7]) for num, movie in enumerate(_MOVIES, 1)]
        for index in range(self.size):
            stream_id = BULK_MOVIE_FIRST_ID + index
            streams.append(self._movie_entry(
                len(streams) + 1, stream_id if index % 2 else str(stream_id),
                f"Bulk Movie {index + 1}", BULK_MOVIE_CATEGORY, index % 4 + 1,
                [7, 7.0, "7.5", None][index % 4], [3.5, "3.8", 0, None][index % 4], "mp4"))
            # Each poster an address of its own, as a real catalogue's are: the
            # picture cache cannot serve one for another.
            entry = streams[-1]
            entry["stream_icon"] += f"?movie={stream_id}"
        return streams

    def series(self):
        return [self._series_entry(num, show) for num, show in enumerate(_series_table(), 1)]

    def _series_entry(self, num, show):
        return {
            "num": num,
            "name": show["name"],
            "series_id": show["series_id"],
            "cover": self._picture(f"poster-{show['poster']}"),
            "plot": show["plot"],
            "cast": "Ana Lima, Jonas Weber",
            "director": "Marie Dubois",
            "genre": show["genre"],
            "releaseDate": "2022-09-01",
            "last_modified": _ADDED,
            "rating": show["rating"],
            "rating_5based": show["rating5"],
            "backdrop_path": [self._picture("backdrop-1")],
            "youtube_trailer": "",
            "episode_run_time": "1",
            "category_id": show["category_id"],
        }

    # -- details -----------------------------------------------------------------

    def movie_extension(self, stream_id):
        """The extension under which a movie is served, or None where there is none."""
        movie = self._movie(stream_id)
        if movie is not None:
            return movie[7]
        return "mp4" if self._is_bulk_movie(stream_id) else None

    def _is_bulk_movie(self, stream_id):
        return stream_id.isdigit() and 0 <= int(stream_id) - BULK_MOVIE_FIRST_ID < self.size

    def _movie(self, stream_id):
        return next((m for m in _MOVIES if str(m[0]) == stream_id), None)

    def is_live_stream(self, stream_id):
        if any(str(c[0]) == stream_id for c in _CHANNELS):
            return stream_id != OFFLINE_CHANNEL
        return stream_id.isdigit() and 0 <= int(stream_id) - BULK_LIVE_FIRST_ID < self.size

    def vod_info(self, stream_id):
        movie = self._movie(stream_id)
        if movie is None and self._is_bulk_movie(stream_id):
            index = int(stream_id) - BULK_MOVIE_FIRST_ID
            movie = (int(stream_id), f"Bulk Movie {index + 1}", BULK_MOVIE_CATEGORY,
                     index % 4 + 1, "7.5", "3.8", "mp4", "mp4")
        if movie is None:
            return {"info": [], "movie_data": []}
        stream, name, category_id, poster, rating, _, _, extension = movie
        movie_data = {
            "stream_id": int(stream),
            "name": name,
            "added": _ADDED,
            "category_id": str(category_id),
            "container_extension": extension,
            "custom_sid": None,
            "direct_source": "",
        }
        if extension is None:
            del movie_data["container_extension"]
        if stream_id in MOVIE_INFO_AS_LIST:
            return {"info": [], "movie_data": movie_data}
        info = {
            "kinopoisk_url": "",
            "tmdb_id": int(stream) + 50000 if int(stream) % 2 else str(int(stream) + 50000),
            "name": name,
            "o_name": name,
            "cover_big": self._picture(f"poster-{poster or 1}"),
            "movie_image": self._picture(f"poster-{poster or 1}"),
            "releasedate": "2021-05-14",
            "episode_run_time": 2,
            "youtube_trailer": "Lm4r0Tr41l3" if int(stream) % 2 else None,
            "director": "Marie Dubois",
            "actors": "Ana Lima, Jonas Weber, Sofía Núñez",
            "cast": "Ana Lima, Jonas Weber, Sofía Núñez",
            "description": f"{name}: a short film made for testing the player.",
            "plot": f"{name}: a short film made for testing the player. Two minutes of "
                    "colour bars, a moving pattern and a steady tone.",
            "age": "",
            "mpaa_rating": "",
            "rating_count_kinopoisk": 0,
            "country": "Deutschland",
            "genre": "Drama, Thriller",
            "backdrop_path": [self._picture("backdrop-1"), self._picture("backdrop-2")],
            "duration_secs": 120,
            "duration": "00:02:00",
            "video": [] if stream_id in MOVIE_VIDEO_AS_LIST else _video_description(),
            "audio": _audio_description(),
            "bitrate": 182,
            "rating": rating,
        }
        if stream_id in MOVIE_VIDEO_AS_LIST:
            del info["backdrop_path"]
        return {"info": info, "movie_data": movie_data}

    def series_info(self, series_id):
        show = next((s for s in _series_table() if str(s["series_id"]) == series_id), None)
        if show is None:
            return {"seasons": [], "info": [], "episodes": []}
        seasons = [self._season(show, number) for number in sorted(show["seasons"])]
        info = self._series_entry(0, show)
        for key in ("num", "series_id"):
            del info[key]
        if show.get("backdrop_as_text"):
            info["backdrop_path"] = self._picture("backdrop-2")
        episodes = {str(number): [self._episode(show, number, episode)
                                  for episode in show["seasons"][number]]
                    for number in show["season_order"]}
        if show.get("episodes_as_lists") or not episodes:
            # A PHP panel writes an empty map as an empty list.
            episodes = list(episodes.values())
        return {"season" if show.get("season_singular") else "seasons": seasons,
                "info": info, "episodes": episodes}

    def _season(self, show, number):
        season = {
            "air_date": f"2022-0{number}-01",
            "episode_count": len(show["seasons"][number]),
            "id": int(show["series_id"]) * 10 + number,
            "name": f"Season {number}",
            "overview": "",
            "season_number": number,
            "cover": self._picture(f"poster-{show['poster']}"),
            "cover_big": self._picture(f"poster-{show['poster']}"),
        }
        if number == 2:
            del season["name"]
        return season

    def _episode(self, show, season, episode):
        episode_id = episode_stream_id(show["series_id"], season, episode["num"])
        entry = {
            "id": str(episode_id) if show.get("ids_as_text", True) else episode_id,
            "episode_num": episode["num"],
            "title": episode.get("title"),
            "container_extension": "mp4",
            "info": {
                "movie_image": self._picture(f"backdrop-{episode['num'] % 2 + 1}"),
                "plot": episode.get("plot"),
                "releasedate": f"2022-0{season}-{episode['num']:02d}",
                "rating": 7.2,
                "name": episode.get("title"),
                "duration_secs": 60,
                "duration": "00:01:00",
                "bitrate": 180,
            },
            "custom_sid": "",
            "added": _ADDED,
            "season": season,
            "direct_source": "",
        }
        if "title" not in episode:
            del entry["title"]
            del entry["info"]["name"]
        if "plot" not in episode:
            del entry["info"]["plot"]
        if episode.get("info_as_list"):
            entry["info"] = []
        return entry

    def episode_exists(self, episode_id):
        return any(str(episode_stream_id(show["series_id"], number, episode["num"])) == episode_id
                   for show in _series_table()
                   for number, episodes in show["seasons"].items()
                   for episode in episodes)

    # -- guide -------------------------------------------------------------------

    def short_epg(self, stream_id, limit, now=None, most=None):
        channel = next((c for c in _CHANNELS if str(c[0]) == stream_id), None)
        if channel is None or stream_id in NO_GUIDE:
            return {"epg_listings": []}
        guide_id = channel[4]
        now = int(time.time()) if now is None else now
        current = now // GUIDE_SLOT_SECONDS
        listings = []
        # One programme that has ended, the one on air, then what follows.
        count = most or min(max(limit, 1), GUIDE_MOST_ENTRIES)
        first = current - 1 if count > 1 else current
        for slot in range(first, first + count):
            start = slot * GUIDE_SLOT_SECONDS
            stop = start + GUIDE_SLOT_SECONDS
            title, description = _GUIDE_TITLES[(slot + channel[3] if channel[3] else slot)
                                               % len(_GUIDE_TITLES)]
            numeric = stream_id == "101"
            listings.append({
                "id": slot if numeric else str(slot),
                "epg_id": "1",
                "title": b64(title),
                "lang": "fr",
                "start": _local(start),
                "end": _local(stop),
                "description": b64(description),
                "channel_id": guide_id,
                "start_timestamp": start if numeric else str(start),
                "stop_timestamp": stop if numeric else str(stop),
            })
        return {"epg_listings": listings}


def episode_stream_id(series_id, season, number):
    return int(series_id) * 100 + season * 10 + number


def _local(timestamp):
    return time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(timestamp))


def _series_table():
    """The series with their seasons; flags mark the irregular ones."""
    pilot = {"num": 1, "title": "Pilot", "plot": "Where it all begins."}
    return [
        {"series_id": 2001, "name": "Harbour Lights", "category_id": "20", "poster": 1,
         "genre": "Drama", "plot": "Life in a small port town.", "rating": "8", "rating5": "4",
         "seasons": {1: [pilot, {"num": 2, "title": "Low Tide", "plot": "The boats stay in."},
                         {"num": 3, "title": "Storm Warning", "plot": "Everyone waits."}],
                     2: [{"num": 1, "title": "Return", "plot": "A year later."},
                         {"num": 2, "title": "Lights Out", "plot": "The lighthouse fails."}]},
         "season_order": [1, 2]},
        {"series_id": 2002, "name": "Night Shift", "category_id": "20", "poster": 2,
         "genre": "Crime", "plot": "Detectives after dark.", "rating": 7, "rating5": 3.5,
         "seasons": {1: [pilot, {"num": 2, "title": "Overtime", "plot": "No one goes home.",
                                 "info_as_list": True}],
                     2: [{"num": 1, "title": "Dawn", "plot": "The shift ends."}]},
         # Seasons listed last one first, as some panels do.
         "season_order": [2, 1]},
        {"series_id": "2101", "name": "Family Matters Again", "category_id": 21, "poster": 3,
         "genre": "Comedy", "plot": "Three generations, one kitchen.", "rating": 7.0,
         "rating5": "3.5", "backdrop_as_text": True,
         "seasons": {1: [pilot, {"num": 2, "title": "Sunday Lunch", "plot": "Crème brûlée."}]},
         "season_order": [1]},
        {"series_id": 2102, "name": "Broken Season", "category_id": "21", "poster": 4,
         "genre": "Comedy", "plot": "Its episodes come as a list of lists.", "rating": None,
         "rating5": None, "episodes_as_lists": True,
         "seasons": {1: [pilot]}, "season_order": [1]},
        {"series_id": 2201, "name": "Pixel Pals", "category_id": "22", "poster": 1,
         "genre": "Animation", "plot": "Two pixels explore the screen.", "rating": "7.5",
         "rating5": 3.75, "season_singular": True, "ids_as_text": False,
         "seasons": {1: [pilot, {"num": 2}, {"num": 3, "title": "Refresh"}]},
         "season_order": [1]},
        {"series_id": 2202, "name": "Coming Soon", "category_id": "22", "poster": 2,
         "genre": "Animation", "plot": "Announced, not yet aired.", "rating": "6",
         "rating5": 3, "seasons": {}, "season_order": []},
    ]


def _video_description():
    return {
        "index": 0, "codec_name": "h264",
        "codec_long_name": "H.264 / AVC / MPEG-4 AVC / MPEG-4 part 10",
        "profile": "Constrained Baseline", "codec_type": "video", "codec_time_base": "1/50",
        "codec_tag_string": "avc1", "codec_tag": "0x31637661", "width": 320, "height": 180,
        "coded_width": 320, "coded_height": 180, "has_b_frames": 0,
        "sample_aspect_ratio": "1:1", "display_aspect_ratio": "16:9", "pix_fmt": "yuv420p",
        "level": 13, "color_range": "tv", "chroma_location": "left", "refs": 1,
        "is_avc": "true", "nal_length_size": "4", "r_frame_rate": "25/1",
        "avg_frame_rate": "25/1", "time_base": "1/12800", "start_pts": 0,
        "start_time": "0.000000", "duration_ts": 1536000, "duration": "120.000000",
        "bit_rate": "150000", "bits_per_raw_sample": "8", "nb_frames": "3000",
        "disposition": {"default": 1, "dub": 0},
        "tags": {"language": "und", "handler_name": "VideoHandler"},
    }


def _audio_description():
    return {
        "index": 1, "codec_name": "aac", "codec_long_name": "AAC (Advanced Audio Coding)",
        "profile": "LC", "codec_type": "audio", "sample_rate": "48000", "channels": 1,
        "channel_layout": "mono", "bit_rate": "32000",
        "tags": {"language": "und", "handler_name": "SoundHandler"},
    }
